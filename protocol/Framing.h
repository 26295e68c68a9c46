#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The server sends every message between two line breaks; a client's message is one send with
// no framing at all.
namespace voxen::wire {

inline constexpr QByteArrayView kLineBreak = "\r\n";

// "\r\n" + body + "\r\n"
QByteArray frame(QByteArrayView body);

// Calls body(view) for each message in one read of the server's stream: the text between the
// first and second line break, the third and fourth, and so on. Whatever lies outside a
// complete pair is left alone. Returns where the text after the last complete pair begins
// (0 without one), the start of a message the next read may complete.
template <typename BodyFunction>
qsizetype forEachFrame(QByteArrayView read, BodyFunction body) {
    qsizetype used = 0;
    for (qsizetype open = read.indexOf(kLineBreak); open >= 0;) {
        const qsizetype start = open + kLineBreak.size();
        const qsizetype close = read.indexOf(kLineBreak, start);
        if (close < 0) {
            break;
        }
        body(read.sliced(start, close - start));
        used = close + kLineBreak.size();
        open = read.indexOf(kLineBreak, used);
    }
    return used;
}

}  // namespace voxen::wire

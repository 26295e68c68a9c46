#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QTime>

#include <array>

// The server's messages, composed as code page 932 bytes.
namespace voxen::wire {

inline constexpr QByteArrayView kLineBreak = "\r\n";
inline constexpr qsizetype kHandleNameColumn = 8;

// "HH:MM " from the server's clock, without an allocation.
struct TimeStamp {
    std::array<char, 6> bytes;
    QByteArrayView view() const { return {bytes.data(), qsizetype(bytes.size())}; }
};
TimeStamp timeStamp(QTime time);

// "\r\n" + body + "\r\n": every message the server sends.
QByteArray frame(QByteArrayView body);

// "com;" + slot + "; Listen ;"
QByteArray freeEntry(int slot);
// "com;" + slot + ";" + address + ";" + handle name
QByteArray rosterEntry(int slot, QByteArrayView address, QByteArrayView handleName);
// "max;" + strMax
QByteArray lengthLimit(int strMax);
// "syst;" + a stamped notice line
QByteArray systemNotice(QByteArrayView stampedLine);

// The handle name right-aligned in its 8-byte column; a longer name gets no space.
QByteArray paddedHandleName(QByteArrayView handleName);

// The framed public line: stamp + padded sender + " > " + text, in one allocation.
QByteArray framedPublicLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text);
// The framed private line: "pri;" + stamp + padded sender + " >>> " + text + " >>> " + receiver.
QByteArray framedPrivateLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text,
                             QByteArrayView receiverName);

// Calls line(view) for each line of a message text, cut at every "\r\n"; k breaks give k + 1
// lines. A CR or LF left inside a line becomes a space, so no sender can forge a line break in
// a relayed line; only such a line is copied.
template <typename LineFunction>
void forEachLine(QByteArrayView text, LineFunction line);

QByteArray withoutLineBreaks(QByteArrayView line);

template <typename LineFunction>
void forEachLine(QByteArrayView text, LineFunction line) {
    const auto deliver = [&line](QByteArrayView piece) {
        if (piece.contains('\r') || piece.contains('\n')) {
            line(QByteArrayView(withoutLineBreaks(piece)));
        } else {
            line(piece);
        }
    };
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(kLineBreak); at >= 0; at = text.indexOf(kLineBreak, start)) {
        deliver(text.sliced(start, at - start));
        start = at + kLineBreak.size();
    }
    deliver(text.sliced(start));
}

}  // namespace voxen::wire

#pragma once

#include "protocol/Framing.h"

#include <QByteArray>
#include <QByteArrayView>

// A client's message text may hold line breaks; the server relays it line by line.
namespace voxen::wire {

// The line with every CR and LF turned into a space.
QByteArray withoutLineBreaks(QByteArrayView line);

// Calls line(view) for each line of a message text, cut at every "\r\n"; k breaks give k + 1
// lines. A CR or LF left inside a line becomes a space, so no sender can forge a line break in
// a relayed line; only such a line is copied.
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

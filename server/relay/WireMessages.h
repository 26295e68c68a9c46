#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QTime>

// The server's messages, composed as code page 932 bytes.
namespace voxen::wire {

inline constexpr QByteArrayView kLineBreak = "\r\n";
inline constexpr qsizetype kHandleNameColumn = 8;

// "HH:MM " from the server's clock.
QByteArray timeStamp(QTime time);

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

// stamp + padded sender + " > " + text
QByteArray publicLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text);
// "pri;" + stamp + padded sender + " >>> " + text + " >>> " + receiver
QByteArray privateLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text,
                       QByteArrayView receiverName);

// The lines of a message text, cut at every "\r\n"; k breaks give k + 1 lines. A CR or LF left
// inside a line becomes a space, so no sender can forge a line break in a relayed line.
QList<QByteArray> splitLines(QByteArrayView text);

}  // namespace voxen::wire

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// What the server sends, composed as code page 932 bytes, and the participant list rows both
// programs show for its roster entries.
namespace voxen::wire {

// The address field of a free slot's roster entry, whose name field is empty.
inline constexpr QByteArrayView kFreeAddress = " Listen ";
inline constexpr qsizetype kHandleNameColumn = 8;
// The highest slot number a server hands out; no roster entry names a slot beyond it.
inline constexpr int kSlotCeiling = 20;

// "com;" + slot + ";" + address + ";" + handle name
QByteArray rosterEntry(int slot, QByteArrayView address, QByteArrayView handleName);
// The roster entry of a free slot.
QByteArray freeEntry(int slot);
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

// slot + " " + handle name + "(" + address + ")", e.g. "2 Hanako(192.168.0.12)".
QString rosterRow(int slot, QStringView handleName, QStringView address);
// The row of a free slot, the row its free entry gives.
QString freeRosterRow(int slot);

}  // namespace voxen::wire

#include "protocol/ServerMessages.h"

#include "protocol/Concat.h"
#include "protocol/Framing.h"
#include "protocol/MessageKinds.h"

namespace voxen::wire {

QByteArray rosterEntry(int slot, QByteArrayView address, QByteArrayView handleName) {
    return concat(kRegistrationKind, QByteArray::number(slot), ";", address, ";", handleName);
}

QByteArray freeEntry(int slot) {
    return rosterEntry(slot, kFreeAddress, {});
}

QByteArray lengthLimit(int strMax) {
    return concat(kLengthLimitKind, QByteArray::number(strMax));
}

QByteArray systemNotice(QByteArrayView stampedLine) {
    return concat(kNoticeKind, stampedLine);
}

QByteArray paddedHandleName(QByteArrayView handleName) {
    const qsizetype spaces = std::max<qsizetype>(0, kHandleNameColumn - handleName.size());
    return concat(QByteArray(spaces, ' '), handleName);
}

QByteArray framedPublicLine(QByteArrayView stamp, QByteArrayView paddedSender,
                            QByteArrayView text) {
    return concat(kLineBreak, stamp, paddedSender, " > ", text, kLineBreak);
}

QByteArray framedPrivateLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text,
                             QByteArrayView receiverName) {
    return concat(kLineBreak, kPrivateKind, stamp, paddedSender, " >>> ", text, " >>> ",
                  receiverName, kLineBreak);
}

QString rosterRow(int slot, QStringView handleName, QStringView address) {
    return QString::number(slot) + u' ' + handleName + u'(' + address + u')';
}

QString freeRosterRow(int slot) {
    return rosterRow(slot, {}, QString::fromLatin1(kFreeAddress));
}

}  // namespace voxen::wire

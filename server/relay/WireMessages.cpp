#include "server/relay/WireMessages.h"

namespace voxen::wire {

namespace {

char tens(int value) {
    return static_cast<char>('0' + value / 10);
}
char units(int value) {
    return static_cast<char>('0' + value % 10);
}

template <typename... Parts>
QByteArray concat(const Parts&... parts) {
    QByteArray out;
    out.reserve((QByteArrayView(parts).size() + ...));
    (out.append(QByteArrayView(parts)), ...);
    return out;
}

}  // namespace

QByteArray withoutLineBreaks(QByteArrayView line) {
    QByteArray clean = line.toByteArray();
    for (char& c : clean) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return clean;
}

TimeStamp timeStamp(QTime time) {
    const int h = time.hour();
    const int m = time.minute();
    return {{tens(h), units(h), ':', tens(m), units(m), ' '}};
}

QByteArray frame(QByteArrayView body) {
    return concat(kLineBreak, body, kLineBreak);
}

QByteArray freeEntry(int slot) {
    return concat("com;", QByteArray::number(slot), "; Listen ;");
}

QByteArray rosterEntry(int slot, QByteArrayView address, QByteArrayView handleName) {
    return concat("com;", QByteArray::number(slot), ";", address, ";", handleName);
}

QByteArray lengthLimit(int strMax) {
    return concat("max;", QByteArray::number(strMax));
}

QByteArray systemNotice(QByteArrayView stampedLine) {
    return concat("syst;", stampedLine);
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
    return concat(kLineBreak, "pri;", stamp, paddedSender, " >>> ", text, " >>> ", receiverName,
                  kLineBreak);
}

}  // namespace voxen::wire

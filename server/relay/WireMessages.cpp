#include "server/relay/WireMessages.h"

namespace voxen::wire {

namespace {

void appendTwoDigits(QByteArray& out, int value) {
    out.append(static_cast<char>('0' + value / 10));
    out.append(static_cast<char>('0' + value % 10));
}

template <typename... Parts>
QByteArray concat(const Parts&... parts) {
    QByteArray out;
    out.reserve((QByteArrayView(parts).size() + ...));
    (out.append(QByteArrayView(parts)), ...);
    return out;
}

QByteArray withoutBreaks(QByteArrayView line) {
    QByteArray clean = line.toByteArray();
    for (char& c : clean) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return clean;
}

}  // namespace

QByteArray timeStamp(QTime time) {
    QByteArray stamp;
    stamp.reserve(6);
    appendTwoDigits(stamp, time.hour());
    stamp.append(':');
    appendTwoDigits(stamp, time.minute());
    stamp.append(' ');
    return stamp;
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

QByteArray publicLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text) {
    return concat(stamp, paddedSender, " > ", text);
}

QByteArray privateLine(QByteArrayView stamp, QByteArrayView paddedSender, QByteArrayView text,
                       QByteArrayView receiverName) {
    return concat("pri;", stamp, paddedSender, " >>> ", text, " >>> ", receiverName);
}

QList<QByteArray> splitLines(QByteArrayView text) {
    QList<QByteArray> lines;
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(kLineBreak); at >= 0; at = text.indexOf(kLineBreak, start)) {
        lines.append(withoutBreaks(text.sliced(start, at - start)));
        start = at + kLineBreak.size();
    }
    lines.append(withoutBreaks(text.sliced(start)));
    return lines;
}

}  // namespace voxen::wire

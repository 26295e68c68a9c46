#include "client/connection/ConnectCommand.h"

#include "client/connection/ConnectionTexts.h"
#include "common/AsciiDigits.h"
#include "common/ShiftJis.h"

namespace voxen {

namespace texts = connection_texts;

namespace {

constexpr qsizetype kHandleNameCharacters = 8;
constexpr qsizetype kHandleNameBytes = 8;
constexpr qsizetype kPortCharacters = 4;
constexpr qsizetype kDottedAddressCharacters = 15;  // "000.000.000.000"
constexpr qsizetype kDotsInAddress = 3;
constexpr int kHighestPort = 65535;

ConnectCommandCheck refused(QStringView notice) {
    return ConnectCommandCheck{std::nullopt, notice};
}

}  // namespace

ConnectCommandCheck checkConnectCommand(QStringView text, const StoredConnectValues& stored) {
    const qsizetype firstColon = text.indexOf(u':');
    const qsizetype secondColon = firstColon < 0 ? -1 : text.indexOf(u':', firstColon + 1);

    QString host = firstColon > 0 ? text.first(firstColon).toString() : QString();
    QString port = secondColon >= 0
                       ? text.sliced(firstColon + 1, secondColon - firstColon - 1).toString()
                       : text.sliced(firstColon + 1).toString();
    QString handleName = secondColon >= 0
                             ? text.sliced(secondColon + 1).left(kHandleNameCharacters).toString()
                             : stored.handleName;
    if (host.isEmpty()) {
        if (text.isEmpty() || text.startsWith(u':')) {
            host = stored.host;
        } else if (text.count(u'.') >= kDotsInAddress) {
            host = text.left(kDottedAddressCharacters).toString();
        }
    }
    if (firstColon < 0) {
        port = stored.port;
    }

    if (secondColon >= 0 && text.indexOf(u':', secondColon + 1) >= 0) {
        return refused(texts::kBadFormat);
    }
    if (text.contains(u'\r') || text.contains(u'\n')) {
        return refused(texts::kLineBreak);
    }
    if (port.size() > kPortCharacters) {
        return refused(texts::kBadPortLength);
    }
    if (host.isEmpty()) {
        return refused(texts::kBadHost);
    }
    if (shiftJisLength(handleName) > kHandleNameBytes) {
        return refused(texts::kBadHandleName);
    }
    return ConnectCommandCheck{ConnectTarget{host, port, handleName}, {}};
}

std::optional<quint16> connectablePort(QStringView port) {
    const std::optional<qint64> value = asciiDigitsValue(port, kHighestPort + 1);
    if (!value || *value < 1 || *value > kHighestPort) {
        return std::nullopt;
    }
    return static_cast<quint16>(*value);
}

}  // namespace voxen

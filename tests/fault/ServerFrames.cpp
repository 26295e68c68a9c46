#include "tests/fault/ServerFrames.h"

#include "common/ShiftJis.h"
#include "protocol/MessageKinds.h"
#include "protocol/ServerMessages.h"
#include "protocol/TimeStamp.h"

namespace voxen::fault {

using namespace Qt::StringLiterals;

bool isStamp(QByteArrayView b) {
    return wire::parseTimeStamp(b).has_value();
}

QByteArray padded(QByteArrayView name) {
    return wire::paddedHandleName(name);
}

std::optional<PublicLine> parsePublic(QByteArrayView body) {
    return wire::parsePublicLine(body);
}

std::optional<PrivateLine> parsePrivate(QByteArrayView body) {
    return wire::parsePrivateLine(body);
}

std::optional<RosterEntry> parseRoster(QByteArrayView body) {
    return wire::parseRosterEntry(body);
}

std::optional<QString> parseNotice(QByteArrayView body) {
    const auto parsed = wire::parseSystemNotice(body);
    if (!parsed) {
        return std::nullopt;
    }
    const QString notice = fromShiftJis(parsed->text);
    if (!notice.startsWith(u"*** ") || !notice.endsWith(u" ***") ||
        notice.contains(QChar::ReplacementCharacter)) {
        return std::nullopt;
    }
    return notice;
}

int noticeSlot(const QString& notice, const QString& before, const QString& after) {
    if (!notice.startsWith(before) || !notice.endsWith(after) ||
        notice.size() <= before.size() + after.size()) {
        return 0;
    }
    const QStringView digits =
        QStringView(notice).sliced(before.size(), notice.size() - before.size() - after.size());
    bool ok = false;
    const int slot = digits.toInt(&ok);
    return ok && digits.front().isDigit() ? slot : 0;
}

bool FrameAuditor::knownSender(const QByteArray& sender) const {
    return sender.isEmpty() || m_names.contains(sender);
}

bool FrameAuditor::fault(const QString& why, const QByteArray& body) {
    m_faults.append(why + u": " + QString::fromLatin1(body.toHex(' ')));
    return false;
}

bool FrameAuditor::take(const QByteArray& body) {
    if (body.contains('\r') || body.contains('\n')) {
        return fault(u"a line break inside a frame"_s, body);
    }
    if (body.startsWith(wire::kNoticeKind)) {
        return parseNotice(body) ? true : fault(u"not a notice"_s, body);
    }
    if (body.startsWith(wire::kLengthLimitKind)) {
        const auto limit = wire::parseLengthLimit(body);
        return limit && limit->strMax == m_strMax ? true : fault(u"not the limit"_s, body);
    }
    if (body.startsWith(wire::kRegistrationKind)) {
        const auto entry = wire::parseRosterEntry(body);
        if (!entry || entry->address.contains('\0') || entry->name.contains('\0')) {
            return fault(u"not a roster entry"_s, body);
        }
        if (m_names.size() < entry->slot) {
            m_names.resize(entry->slot);
        }
        m_names[entry->slot - 1] = entry->free() ? QByteArray() : entry->name;
        return true;
    }
    if (body.startsWith(wire::kPrivateKind)) {
        const auto line = wire::parsePrivateLine(body);
        return line && knownSender(line->sender) ? true : fault(u"not a private line"_s, body);
    }
    const auto line = wire::parsePublicLine(body);
    return line && knownSender(line->sender) ? true : fault(u"not a public line"_s, body);
}

QByteArray withoutStamp(const QByteArray& body) {
    const qsizetype at = body.startsWith(wire::kPrivateKind)  ? wire::kPrivateKind.size()
                         : body.startsWith(wire::kNoticeKind) ? wire::kNoticeKind.size()
                                                              : 0;
    QByteArray out = body;
    if (isStamp(QByteArrayView(out).sliced(at))) {
        out.replace(at, wire::kTimeStampSize, "HH:MM ");
    }
    return out;
}

}  // namespace voxen::fault

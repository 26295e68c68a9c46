#include "tests/fault/ServerFrames.h"

#include "common/ShiftJis.h"

#include <QRegularExpression>

namespace voxen::fault {

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype kStamp = 6;
constexpr qsizetype kNameColumn = 8;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The bytes after a padded name column, which is exactly eight bytes for the suite's names.
std::optional<QByteArray> senderOf(QByteArrayView column) {
    if (column.size() != kNameColumn) {
        return std::nullopt;
    }
    qsizetype spaces = 0;
    while (spaces < column.size() && column[spaces] == ' ') {
        ++spaces;
    }
    return column.sliced(spaces).toByteArray();
}

}  // namespace

bool isStamp(QByteArrayView b) {
    return b.size() >= kStamp && isDigit(b[0]) && isDigit(b[1]) && b[2] == ':' && isDigit(b[3]) &&
           isDigit(b[4]) && b[5] == ' ';
}

QByteArray padded(QByteArrayView name) {
    return QByteArray(qMax<qsizetype>(0, kNameColumn - name.size()), ' ') + name.toByteArray();
}

std::optional<PublicLine> parsePublic(QByteArrayView body) {
    constexpr QByteArrayView arrow = " > ";
    if (body.size() < kStamp + kNameColumn + arrow.size() || !isStamp(body) ||
        body.sliced(kStamp + kNameColumn, arrow.size()) != arrow) {
        return std::nullopt;
    }
    const auto sender = senderOf(body.sliced(kStamp, kNameColumn));
    if (!sender) {
        return std::nullopt;
    }
    return PublicLine{*sender, body.sliced(kStamp + kNameColumn + arrow.size()).toByteArray()};
}

std::optional<PrivateLine> parsePrivate(QByteArrayView body) {
    constexpr QByteArrayView kind = "pri;";
    constexpr QByteArrayView arrows = " >>> ";
    const qsizetype head = kind.size() + kStamp + kNameColumn + arrows.size();
    if (body.size() < head + arrows.size() || !body.startsWith(kind) ||
        !isStamp(body.sliced(kind.size())) ||
        body.sliced(kind.size() + kStamp + kNameColumn, arrows.size()) != arrows) {
        return std::nullopt;
    }
    const qsizetype last = body.lastIndexOf(arrows);
    const auto sender = senderOf(body.sliced(kind.size() + kStamp, kNameColumn));
    if (last < head || !sender) {
        return std::nullopt;
    }
    return PrivateLine{*sender, body.sliced(head, last - head).toByteArray(),
                       body.sliced(last + arrows.size()).toByteArray()};
}

std::optional<RosterEntry> parseRoster(QByteArrayView body) {
    if (!body.startsWith("com;")) {
        return std::nullopt;
    }
    const QByteArrayView rest = body.sliced(4);
    const qsizetype first = rest.indexOf(';');
    if (first <= 0) {
        return std::nullopt;
    }
    const QByteArrayView digits = rest.first(first);
    for (const char c : digits) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
    }
    const QByteArrayView fields = rest.sliced(first + 1);
    const qsizetype second = fields.indexOf(';');
    if (second < 0) {
        return std::nullopt;
    }
    return RosterEntry{digits.toInt(), fields.first(second).toByteArray(),
                       fields.sliced(second + 1).toByteArray()};
}

std::optional<QString> parseNotice(QByteArrayView body) {
    constexpr QByteArrayView kind = "syst;";
    if (!body.startsWith(kind) || !isStamp(body.sliced(kind.size()))) {
        return std::nullopt;
    }
    const QString notice = fromShiftJis(body.sliced(kind.size() + kStamp));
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

bool FrameAuditor::knownSender(QByteArrayView afterStamp, QByteArrayView arrow) const {
    // A connection that never registered sends with an empty name.
    if (afterStamp.startsWith(QByteArray(padded("") + arrow.toByteArray()))) {
        return true;
    }
    for (const QByteArray& name : m_names) {
        if (!name.isEmpty() &&
            afterStamp.startsWith(QByteArray(padded(name) + arrow.toByteArray()))) {
            return true;
        }
    }
    return false;
}

bool FrameAuditor::fault(const QString& why, const QByteArray& body) {
    m_faults.append(why + u": " + QString::fromLatin1(body.toHex(' ')));
    return false;
}

bool FrameAuditor::take(const QByteArray& body) {
    if (body.contains('\r') || body.contains('\n')) {
        return fault(u"a line break inside a frame"_s, body);
    }
    if (body.startsWith("syst;")) {
        return parseNotice(body) ? true : fault(u"not a notice"_s, body);
    }
    if (body.startsWith("max;")) {
        return body == "max;" + QByteArray::number(m_strMax) ? true
                                                             : fault(u"not the limit"_s, body);
    }
    if (body.startsWith("com;")) {
        const auto entry = parseRoster(body);
        if (!entry || entry->slot < 1 || entry->address.contains('\0') ||
            entry->name.contains('\0')) {
            return fault(u"not a roster entry"_s, body);
        }
        if (m_names.size() < entry->slot) {
            m_names.resize(entry->slot);
        }
        m_names[entry->slot - 1] = entry->free() ? QByteArray() : entry->name;
        return true;
    }
    if (body.startsWith("pri;")) {
        const QByteArrayView rest = QByteArrayView(body).sliced(4);
        if (!isStamp(rest) || !knownSender(rest.sliced(kStamp), " >>> ") ||
            rest.sliced(kStamp).count(" >>> ") < 2) {
            return fault(u"not a private line"_s, body);
        }
        return true;
    }
    if (!isStamp(body) || !knownSender(QByteArrayView(body).sliced(kStamp), " > ")) {
        return fault(u"not a public line"_s, body);
    }
    return true;
}

QByteArray withoutStamp(const QByteArray& body) {
    const qsizetype at = body.startsWith("pri;") ? 4 : body.startsWith("syst;") ? 5 : 0;
    QByteArray out = body;
    if (isStamp(QByteArrayView(out).sliced(at))) {
        out.replace(at, kStamp, "HH:MM ");
    }
    return out;
}

}  // namespace voxen::fault

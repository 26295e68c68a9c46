#include "protocol/ServerMessageParsers.h"

#include "protocol/MessageKinds.h"
#include "protocol/ServerMessages.h"
#include "protocol/TimeStamp.h"

namespace voxen::wire {

namespace {

constexpr QByteArrayView kPublicArrow = " > ";
constexpr QByteArrayView kPrivateArrows = " >>> ";
// The client holds slot numbers and the length limit in 16 bits.
constexpr int kLargestNumber = 32767;

// A decimal number as the server writes it: digits only, no leading zero, at least 1.
std::optional<int> positiveNumber(QByteArrayView digits) {
    if (digits.isEmpty() || digits.front() == '0') {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > kLargestNumber) {
            return std::nullopt;  // also before the number could overflow
        }
    }
    return value;
}

struct Sender {
    QByteArray name;
    QByteArrayView rest;  // after the arrow
};

// The sender's column runs to the first arrow after its eighth byte: a short name is padded
// to eight bytes, a longer one stands as it is.
std::optional<Sender> senderBefore(QByteArrayView arrow, QByteArrayView afterStamp) {
    const qsizetype at = afterStamp.indexOf(arrow, kHandleNameColumn);
    if (at < 0) {
        return std::nullopt;
    }
    QByteArrayView name = afterStamp.first(at);
    if (name.size() == kHandleNameColumn) {
        while (name.startsWith(' ')) {
            name = name.sliced(1);
        }
    }
    return Sender{name.toByteArray(), afterStamp.sliced(at + arrow.size())};
}

}  // namespace

bool RosterEntry::free() const {
    return address == kFreeAddress && name.isEmpty();
}

std::optional<PublicLine> parsePublicLine(QByteArrayView body) {
    const auto time = parseTimeStamp(body);
    if (!time) {
        return std::nullopt;
    }
    const auto sender = senderBefore(kPublicArrow, body.sliced(kTimeStampSize));
    if (!sender) {
        return std::nullopt;
    }
    return PublicLine{*time, sender->name, sender->rest.toByteArray()};
}

std::optional<PrivateLine> parsePrivateLine(QByteArrayView body) {
    if (!body.startsWith(kPrivateKind)) {
        return std::nullopt;
    }
    const QByteArrayView stamped = body.sliced(kPrivateKind.size());
    const auto time = parseTimeStamp(stamped);
    if (!time) {
        return std::nullopt;
    }
    const auto sender = senderBefore(kPrivateArrows, stamped.sliced(kTimeStampSize));
    const qsizetype last = sender ? sender->rest.lastIndexOf(kPrivateArrows) : -1;
    if (last < 0) {
        return std::nullopt;
    }
    return PrivateLine{*time, sender->name, sender->rest.first(last).toByteArray(),
                       sender->rest.sliced(last + kPrivateArrows.size()).toByteArray()};
}

std::optional<RosterEntry> parseRosterEntry(QByteArrayView body) {
    if (!body.startsWith(kRegistrationKind)) {
        return std::nullopt;
    }
    const QByteArrayView fields = body.sliced(kRegistrationKind.size());
    const qsizetype first = fields.indexOf(';');
    const qsizetype second = first < 0 ? -1 : fields.indexOf(';', first + 1);
    if (second < 0) {
        return std::nullopt;
    }
    const auto slot = positiveNumber(fields.first(first));
    if (!slot) {
        return std::nullopt;
    }
    return RosterEntry{*slot, fields.sliced(first + 1, second - first - 1).toByteArray(),
                       fields.sliced(second + 1).toByteArray()};
}

std::optional<FreeEntry> parseFreeEntry(QByteArrayView body) {
    const auto entry = parseRosterEntry(body);
    if (!entry || !entry->free()) {
        return std::nullopt;
    }
    return FreeEntry{entry->slot};
}

std::optional<SystemNotice> parseSystemNotice(QByteArrayView body) {
    if (!body.startsWith(kNoticeKind)) {
        return std::nullopt;
    }
    const QByteArrayView stamped = body.sliced(kNoticeKind.size());
    const auto time = parseTimeStamp(stamped);
    if (!time || stamped.size() == kTimeStampSize) {
        return std::nullopt;
    }
    return SystemNotice{*time, stamped.sliced(kTimeStampSize).toByteArray()};
}

std::optional<LengthLimit> parseLengthLimit(QByteArrayView body) {
    if (!body.startsWith(kLengthLimitKind)) {
        return std::nullopt;
    }
    const QByteArrayView digits = body.sliced(kLengthLimitKind.size());
    if (digits == "0") {
        return LengthLimit{0};
    }
    const auto strMax = positiveNumber(digits);
    if (!strMax) {
        return std::nullopt;
    }
    return LengthLimit{*strMax};
}

}  // namespace voxen::wire

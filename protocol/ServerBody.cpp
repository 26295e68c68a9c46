#include "protocol/ServerBody.h"

#include "protocol/MessageKinds.h"
#include "protocol/ServerMessages.h"

namespace voxen::wire {

namespace {

ServerBody rosterBody(QByteArrayView body) {
    const QByteArrayView fields = body.sliced(kRegistrationKind.size());
    if (!fields.contains(';')) {
        return PublicLineText{fields};
    }
    const std::optional<RosterEntry> entry = parseRosterEntry(body);
    if (!entry || entry->slot > kSlotCeiling) {
        return MalformedBody{};
    }
    if (entry->free()) {
        return FreeEntry{entry->slot};
    }
    return *entry;
}

}  // namespace

ServerBody readServerBody(QByteArrayView body) {
    if (body.startsWith(kRegistrationKind)) {
        return rosterBody(body);
    }
    if (body.startsWith(kLengthLimitKind)) {
        const std::optional<LengthLimit> limit = parseLengthLimit(body);
        return limit ? ServerBody(*limit) : MalformedBody{};
    }
    if (body.startsWith(kPrivateKind)) {
        return PrivateLineText{body.sliced(kPrivateKind.size())};
    }
    if (body.startsWith(kNoticeKind)) {
        return SystemNoticeText{body.sliced(kNoticeKind.size())};
    }
    return PublicLineText{body};
}

}  // namespace voxen::wire

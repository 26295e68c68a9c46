#include "client/connection/InboundBody.h"

#include "common/ShiftJis.h"
#include "protocol/MessageKinds.h"
#include "protocol/ServerMessageParsers.h"
#include "protocol/ServerMessages.h"

namespace voxen {

namespace {
constexpr int kHighestSlot = 20;
}  // namespace

InboundBody readInboundBody(QByteArrayView body) {
    using Kind = InboundBody::Kind;
    if (body.startsWith(wire::kRegistrationKind)) {
        const QByteArrayView fields = body.sliced(wire::kRegistrationKind.size());
        if (!fields.contains(';')) {
            return {Kind::Show, fromShiftJis(fields), 0};
        }
        const auto entry = wire::parseRosterEntry(body);
        if (!entry || entry->slot > kHighestSlot) {
            return {};
        }
        return {
            Kind::Row,
            wire::rosterRow(entry->slot, fromShiftJis(entry->name), fromShiftJis(entry->address)),
            entry->slot};
    }
    if (body.startsWith(wire::kLengthLimitKind)) {
        const auto limit = wire::parseLengthLimit(body);
        if (!limit) {
            return {};
        }
        return {Kind::LengthLimit, QString(), limit->strMax};
    }
    return {Kind::Show, fromShiftJis(body), 0};
}

}  // namespace voxen

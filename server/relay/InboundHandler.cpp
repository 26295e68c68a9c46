#include "server/relay/InboundHandler.h"

#include "server/log/ServerLog.h"
#include "server/relay/Delivery.h"
#include "server/relay/ServerNotices.h"
#include "server/relay/SlotTable.h"
#include "server/relay/WireMessages.h"

#include <optional>

namespace voxen {

namespace {

// A receiver is the number of a created slot, in ASCII digits; anything else is refused.
std::optional<int> receiverSlot(QByteArrayView field, int loadedCount) {
    if (field.isEmpty()) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : field) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
        if (value > loadedCount) {
            return std::nullopt;  // also before the number could overflow
        }
    }
    if (value < 1) {
        return std::nullopt;
    }
    return value;
}

// The slot holding a registration's address or name. The arriving slot's row counts as free, so
// that the free values stay taken even for a registered slot when no other row is free.
int holderOf(int found, bool isFreeValue, int arriving) {
    return found == 0 && isFreeValue ? arriving : found;
}

// A field that would break the framing of every client's stream.
bool breaksFraming(QByteArrayView field) {
    return field.contains('\r') || field.contains('\n') || field.contains('\0');
}

}  // namespace

const InboundHandler::Command InboundHandler::kCommands[] = {
    {"mes;", &InboundHandler::publicMessage},
    {"pri;", &InboundHandler::privateMessage},
    {"com;", &InboundHandler::registration},
};

InboundHandler::InboundHandler(SlotTable& slotTable, Delivery& delivery, ServerLog& log)
    : m_slots(slotTable), m_delivery(delivery), m_log(log) {}

void InboundHandler::handleArrival(int slot) {
    const QByteArray text = m_slots.endpoint(slot).getData();
    if (text.isEmpty()) {
        return;
    }
    if (text.size() > lengthLimit()) {
        refuse(slot, notices::lengthInvalid(slot));
        return;
    }
    for (const Command& command : kCommands) {
        if (text.startsWith(command.kind)) {
            (this->*command.handle)(slot, QByteArrayView(text).sliced(command.kind.size()));
            return;
        }
    }
    refuse(slot, notices::unknownCommand(slot));
}

void InboundHandler::publicMessage(int slot, QByteArrayView rest) {
    m_delivery.relayPublic(slot, rest);
}

void InboundHandler::privateMessage(int slot, QByteArrayView rest) {
    const qsizetype separator = rest.indexOf(';');
    const auto receiver =
        separator < 0 ? std::nullopt : receiverSlot(rest.first(separator), m_slots.loadedCount());
    if (!receiver) {
        refuse(slot, notices::privateWithoutSeparator(slot));
        return;
    }
    m_delivery.relayPrivate(slot, *receiver, rest.sliced(separator + 1));
}

void InboundHandler::registration(int slot, QByteArrayView rest) {
    const qsizetype separator = rest.indexOf(';');
    const QByteArrayView address = separator < 0 ? QByteArrayView() : rest.first(separator);
    const QByteArrayView handleName = separator < 0 ? QByteArrayView() : rest.sliced(separator + 1);
    if (separator < 0 || breaksFraming(address) || breaksFraming(handleName)) {
        refuse(slot, notices::registrationWithoutSeparator(slot));
        return;
    }
    QString notice;
    if (const int existing =
            holderOf(m_slots.findAddress(address), address == SlotTable::kFreeAddress, slot);
        existing != 0) {
        notice = notices::sameAddress(existing, slot);
    } else if (const int named =
                   holderOf(m_slots.findHandleName(handleName), handleName.isEmpty(), slot);
               named != 0) {
        notice = notices::sameHandleName(named, slot);
    }
    if (!notice.isEmpty()) {
        const QString line = m_delivery.stamped(notice);
        m_delivery.sendNotice(slot, line);
        m_log.write(line);
        m_slots.forcedClose(slot);
        m_delivery.broadcastFreeEntry(slot);
        return;
    }
    m_slots.registerSlot(slot, address, handleName);
    m_delivery.broadcast(wire::frame(m_slots.at(slot).entry), slot);
    m_delivery.broadcastNotice(m_delivery.stamped(notices::socketAssigned(slot)));
    m_delivery.rosterDump(slot);
}

void InboundHandler::refuse(int slot, const QString& logText) {
    m_slots.forcedClose(slot);
    m_log.write(m_delivery.stamped(logText));
    m_delivery.broadcastFreeEntry(slot);
}

}  // namespace voxen

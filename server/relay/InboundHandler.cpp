#include "server/relay/InboundHandler.h"

#include "protocol/ClientMessages.h"
#include "protocol/Framing.h"
#include "protocol/MessageKinds.h"
#include "server/log/ServerLog.h"
#include "server/relay/Delivery.h"
#include "server/relay/ServerNotices.h"
#include "server/relay/SlotTable.h"

#include <algorithm>

namespace voxen {

namespace {

// The slot holding a registration's name. The arriving slot's row counts as free, so that the
// free row's empty name stays taken even for a registered slot when no other row is free.
int holderOf(int found, bool isFreeValue, int arriving) {
    return found == 0 && isFreeValue ? arriving : found;
}

// A CR, LF or NUL would break the framing of every client's stream; the other controls would
// reach their terminals and logs. No byte of a double-byte character is one of these. The
// address needs no such check: a dotted address holds digits and dots only.
bool holdsControl(QByteArrayView field) {
    return std::ranges::any_of(field, [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return code < 0x20 || code == 0x7F;
    });
}

}  // namespace

InboundHandler::InboundHandler(SlotTable& slotTable, const ServerConfig& config, Delivery& delivery,
                               ServerLog& log)
    : m_slots(slotTable), m_config(config), m_delivery(delivery), m_log(log) {}

void InboundHandler::handleArrival(int slot) {
    const QByteArray text = m_slots.endpoint(slot).getData();
    if (text.isEmpty()) {
        return;
    }
    if (text.size() > lengthLimit()) {
        refuse(slot, notices::lengthInvalid(slot));
        return;
    }
    if (const auto message = wire::parsePublicMessage(text)) {
        m_delivery.relayPublic(slot, message->text);
    } else if (text.startsWith(wire::kPrivateKind)) {
        privateMessage(slot, text);
    } else if (text.startsWith(wire::kRegistrationKind)) {
        registration(slot, text);
    } else {
        refuse(slot, notices::unknownCommand(slot));
    }
}

void InboundHandler::privateMessage(int slot, QByteArrayView message) {
    const auto parsed = wire::parsePrivateMessage(message, m_slots.loadedCount());
    if (!parsed) {
        refuse(slot, notices::privateWithoutSeparator(slot));
        return;
    }
    m_delivery.relayPrivate(slot, parsed->receiver, parsed->text);
}

void InboundHandler::registration(int slot, QByteArrayView message) {
    const auto parsed = wire::parseRegistration(message);
    if (!parsed || !wire::isDottedIpv4(parsed->address) || holdsControl(parsed->handleName)) {
        refuse(slot, notices::registrationWithoutSeparator(slot));
        return;
    }
    const auto [address, handleName] = *parsed;
    QString notice;
    if (const int existing = m_slots.findAddress(address); existing != 0) {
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

#include "server/relay/Delivery.h"

#include "common/ShiftJis.h"

#include "protocol/Framing.h"
#include "protocol/MessageLines.h"
#include "protocol/ServerMessages.h"
#include "protocol/TimeStamp.h"
#include "server/relay/SlotTable.h"
#include "server/settings/ServerConfig.h"

namespace voxen {

namespace {

bool isOpen(SocketState state) {
    return state != SocketState::Closed && state != SocketState::Error;
}

}  // namespace

Delivery::Delivery(SlotTable& slotTable, const ServerConfig& config, std::function<QTime()> now)
    : m_slots(slotTable), m_config(config), m_now(std::move(now)) {}

void Delivery::broadcast(QByteArrayView framed, int leaveOut) {
    const int count = m_slots.loadedCount();
    for (int slot = 1; slot <= count; ++slot) {
        if (slot != leaveOut && isOpen(m_slots.endpoint(slot).state())) {
            m_slots.endpoint(slot).sendData(framed);
        }
    }
}

void Delivery::sendToTwo(int r, int s, QByteArrayView framed) {
    const int count = m_slots.loadedCount();
    for (int slot = 1; slot <= count; ++slot) {
        if (slot == r || slot == s) {
            m_slots.endpoint(slot).sendData(framed);
        }
    }
}

void Delivery::sendToOne(int slot, QByteArrayView framed) {
    m_slots.endpoint(slot).sendData(framed);
}

void Delivery::rosterDump(int slot) {
    sendToOne(slot, wire::frame(wire::lengthLimit(m_config.strMax)));
    const int count = m_slots.loadedCount();
    for (int row = 1; row <= count; ++row) {
        sendToOne(slot, wire::frame(m_slots.at(row).entry));
    }
}

void Delivery::relayPublic(int sender, QByteArrayView text) {
    const QByteArray padded = wire::paddedHandleName(m_slots.at(sender).handleName);
    wire::forEachLine(text, [&](QByteArrayView line) {
        broadcast(wire::framedPublicLine(wire::timeStamp(m_now()).view(), padded, line));
    });
}

void Delivery::relayPrivate(int sender, int receiver, QByteArrayView text) {
    const QByteArray padded = wire::paddedHandleName(m_slots.at(sender).handleName);
    const QByteArray receiverName = m_slots.at(receiver).handleName;
    wire::forEachLine(text, [&](QByteArrayView line) {
        sendToTwo(
            receiver, sender,
            wire::framedPrivateLine(wire::timeStamp(m_now()).view(), padded, line, receiverName));
    });
}

QString Delivery::stamped(const QString& notice) const {
    return QString::fromLatin1(wire::timeStamp(m_now()).view()) + notice;
}

void Delivery::sendNotice(int slot, const QString& stampedLine) {
    sendToOne(slot, wire::frame(wire::systemNotice(toShiftJis(stampedLine))));
}

void Delivery::broadcastNotice(const QString& stampedLine) {
    broadcast(wire::frame(wire::systemNotice(toShiftJis(stampedLine))));
}

void Delivery::broadcastFreeEntry(int slot) {
    broadcast(wire::frame(wire::freeEntry(slot)));
}

}  // namespace voxen

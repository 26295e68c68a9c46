#include "server/relay/SlotTable.h"

#include "common/ShiftJis.h"
#include "protocol/ServerMessages.h"

#include <algorithm>

namespace voxen {

int SlotTable::create(std::unique_ptr<SocketEndpoint> endpoint, std::unique_ptr<Timer> deadline) {
    m_slots.push_back(ConnectionSlot{std::move(endpoint), std::move(deadline), false, {}, {}, {}});
    const int slot = loadedCount();
    reset(slot);
    return slot;
}

void SlotTable::reset(int slot) {
    ConnectionSlot& s = at(slot);
    s.registered = false;
    s.entry = wire::freeEntry(slot);
    s.address = wire::kFreeAddress.toByteArray();
    s.handleName.clear();
    rowChanged(slot);
}

void SlotTable::forcedClose(int slot) {
    endpoint(slot).close();
    reset(slot);
}

void SlotTable::registerSlot(int slot, QByteArrayView address, QByteArrayView handleName) {
    ConnectionSlot& s = at(slot);
    s.registered = true;
    s.entry = wire::rosterEntry(slot, address, handleName);
    s.address = address.toByteArray();
    s.handleName = handleName.toByteArray();
    rowChanged(slot);
}

int SlotTable::registeredCount() const {
    return static_cast<int>(
        std::ranges::count_if(m_slots, [](const ConnectionSlot& s) { return s.registered; }));
}

int SlotTable::lowestClosed() const {
    for (int slot = 1; slot <= loadedCount(); ++slot) {
        if (endpoint(slot).state() == SocketState::Closed) {
            return slot;
        }
    }
    return 0;
}

int SlotTable::findColumn(QByteArray ConnectionSlot::*column, QByteArrayView value) const {
    for (int slot = 1; slot <= loadedCount(); ++slot) {
        if (at(slot).*column == value) {
            return slot;
        }
    }
    return 0;
}

QString SlotTable::displayText(int slot) const {
    const ConnectionSlot& s = at(slot);
    if (!s.registered) {
        return wire::freeRosterRow(slot);
    }
    return wire::rosterRow(slot, fromShiftJis(s.handleName), fromShiftJis(s.address));
}

void SlotTable::rowChanged(int slot) {
    if (m_rowObserver) {
        m_rowObserver(slot - 1, displayText(slot));
    }
}

}  // namespace voxen

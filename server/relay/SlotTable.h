#pragma once

#include "platform/SocketEndpoint.h"
#include "platform/time/Timer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace voxen {

// One accepted connection's place: its endpoint and its roster row, free or registered.
struct ConnectionSlot {
    std::unique_ptr<SocketEndpoint> endpoint;
    std::unique_ptr<Timer> registrationDeadline;
    bool registered = false;
    QByteArray entry;       // the roster entry every client receives
    QByteArray address;     // the free address while free
    QByteArray handleName;  // empty while free
};

// The slots, numbered from 1, created on demand and never removed, with the roster rows the
// operator sees.
class SlotTable {
public:
    // Called with the row index and its display text whenever a row is created or changes.
    using RowObserver = std::function<void(int row, const QString& display)>;
    void setRowObserver(RowObserver observer) { m_rowObserver = std::move(observer); }

    int loadedCount() const { return static_cast<int>(m_slots.size()); }
    int registeredCount() const;
    ConnectionSlot& at(int slot) { return m_slots[static_cast<size_t>(slot - 1)]; }
    const ConnectionSlot& at(int slot) const { return m_slots[static_cast<size_t>(slot - 1)]; }
    SocketEndpoint& endpoint(int slot) const { return *at(slot).endpoint; }

    // A new free slot; returns its number.
    int create(std::unique_ptr<SocketEndpoint> endpoint, std::unique_ptr<Timer> deadline);

    void reset(int slot);
    // Closes the slot's endpoint and frees its row.
    void forcedClose(int slot);
    void registerSlot(int slot, QByteArrayView address, QByteArrayView handleName);

    // The lowest slot whose endpoint is closed, 0 for none.
    int lowestClosed() const;
    // The lowest slot with exactly this address or handle name column, 0 for none.
    int findAddress(QByteArrayView address) const {
        return findColumn(&ConnectionSlot::address, address);
    }
    int findHandleName(QByteArrayView handleName) const {
        return findColumn(&ConnectionSlot::handleName, handleName);
    }

    // The participant list row of the slot, free or registered.
    QString displayText(int slot) const;

private:
    int findColumn(QByteArray ConnectionSlot::*column, QByteArrayView value) const;
    void rowChanged(int slot);

    std::vector<ConnectionSlot> m_slots;
    RowObserver m_rowObserver;
};

}  // namespace voxen

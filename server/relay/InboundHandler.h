#pragma once

#include <QByteArrayView>

namespace voxen {

class Delivery;
class ServerLog;
class SlotTable;

// Reads what a client sent, one read being one message, and registers, relays or refuses it.
class InboundHandler {
public:
    InboundHandler(SlotTable& slotTable, Delivery& delivery, ServerLog& log);

    void setStrMax(int strMax) { m_strMax = strMax; }

    // The longest message accepted, in code page 932 bytes.
    qsizetype lengthLimit() const { return 2 * qsizetype{m_strMax} + 10; }

    void handleArrival(int slot);

private:
    // Handed the whole message once its kind is known.
    void privateMessage(int slot, QByteArrayView message);
    void registration(int slot, QByteArrayView message);

    // Forced close, the log line, and the slot's free entry to everybody.
    void refuse(int slot, const QString& logText);

    SlotTable& m_slots;
    Delivery& m_delivery;
    ServerLog& m_log;
    int m_strMax = 0;
};

}  // namespace voxen

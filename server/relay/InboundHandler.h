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
    struct Command {
        QByteArrayView kind;
        void (InboundHandler::*handle)(int slot, QByteArrayView rest);
    };
    static const Command kCommands[];

    void publicMessage(int slot, QByteArrayView rest);
    void privateMessage(int slot, QByteArrayView rest);
    void registration(int slot, QByteArrayView rest);

    // Forced close, the log line, and the slot's free entry to everybody.
    void refuse(int slot, const QString& logText);

    SlotTable& m_slots;
    Delivery& m_delivery;
    ServerLog& m_log;
    int m_strMax = 0;
};

}  // namespace voxen

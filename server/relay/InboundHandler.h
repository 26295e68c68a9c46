#pragma once

#include "server/settings/ServerConfig.h"

#include <QByteArrayView>

namespace voxen {

class Delivery;
class ServerLog;
class SlotTable;

// Reads what a client sent, one read being one message, and registers, relays or refuses it.
class InboundHandler {
public:
    // The length limit follows the config's strMax.
    InboundHandler(SlotTable& slotTable, const ServerConfig& config, Delivery& delivery,
                   ServerLog& log);

    // The longest message accepted, in code page 932 bytes.
    qsizetype lengthLimit() const { return 2 * qsizetype{m_config.strMax} + 10; }

    void handleArrival(int slot);

private:
    // Handed the whole message once its kind is known.
    void privateMessage(int slot, QByteArrayView message);
    void registration(int slot, QByteArrayView message);

    // Forced close, the log line, and the slot's free entry to everybody.
    void refuse(int slot, const QString& logText);

    SlotTable& m_slots;
    const ServerConfig& m_config;
    Delivery& m_delivery;
    ServerLog& m_log;
};

}  // namespace voxen

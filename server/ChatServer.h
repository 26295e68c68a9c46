#pragma once

#include "platform/SocketEndpoint.h"
#include "platform/time/Timer.h"
#include "server/Watchdog.h"
#include "server/discovery/ServerAnnouncement.h"
#include "server/log/ServerLog.h"
#include "server/relay/Delivery.h"
#include "server/relay/InboundHandler.h"
#include "server/relay/SlotTable.h"
#include "server/settings/ServerConfig.h"

#include <QObject>
#include <QString>

#include <memory>

namespace voxen {

class Clock;

// The chat server without its window: the listening endpoint, the slots, the relay, the
// watchdog, the log and its announcement on the local network. The window and the headless
// server only react to its signals.
class ChatServer : public QObject {
    Q_OBJECT
public:
    ChatServer(SocketEndpointFactory& endpoints, TimerFactory& timers, const Clock& clock,
               ServiceAnnouncer& announcer, QString programDirectory);
    ~ChatServer() override;

    // The host's own IPv4 address as the listening endpoint reports it.
    QString localIP() const;

    // Listens on port with these settings and, unless they say otherwise, announces the server;
    // false when the endpoint cannot. The front ends come here through startFromSettings, which
    // checks the settings boxes' texts first.
    bool start(const ServerConfig& config, qint64 port);

    enum class ForcedDisconnect { AlreadyClosed, Closed };
    // The operator cuts a slot's connection: every open connection gets its free entry and a
    // notice, which is also logged. A slot already closed is only reset.
    ForcedDisconnect forceDisconnect(int slot);

    // Withdraws the announcement, tells every open connection that the server is going down and
    // closes every endpoint; what is queued still goes out.
    void shutdown();

    // The number of slots created so far.
    int loadedSlotCount() const { return m_slots.loadedCount(); }
    // The state of a slot's endpoint; slot 0 is the listening endpoint.
    SocketState slotState(int slot) const {
        return slot == 0 ? m_listener->state() : m_slots.endpoint(slot).state();
    }
    // The listening port; after a start on port 0, the one the system assigned.
    qint64 localPort() const { return m_listener->localPort(); }

    const ServerConfig& config() const { return m_config; }
    SocketEndpoint& listener() { return *m_listener; }
    SlotTable& slotTable() { return m_slots; }
    Delivery& delivery() { return m_delivery; }
    ServerLog& log() { return m_log; }

Q_SIGNALS:
    void rosterRowChanged(int row, const QString& display);
    void logLine(const QString& line);
    void connectionRequested();

private:
    void onConnectionRequest(RequestId request);
    int createSlot();
    void acceptInto(int slot, RequestId request);
    void onPeerClosed(int slot);
    void onEndpointError(int slot, int number, const QString& description);
    void sweep();
    void watchdogClose(int slot);
    void onRegistrationDeadline(int slot);

    SocketEndpointFactory& m_endpoints;
    TimerFactory& m_timers;
    ServerConfig m_config;
    std::unique_ptr<SocketEndpoint> m_listener;
    std::unique_ptr<Timer> m_timTimeout;
    SlotTable m_slots;
    ServerLog m_log;
    Delivery m_delivery;
    InboundHandler m_inbound;
    Watchdog m_watchdog;
    // Last, so that it is withdrawn before the endpoints go.
    ServerAnnouncement m_announcement;
};

}  // namespace voxen

#include "server/ChatServer.h"

#include "platform/time/Clock.h"
#include "server/relay/ServerNotices.h"

namespace voxen {

ChatServer::ChatServer(SocketEndpointFactory& endpoints, TimerFactory& timers, const Clock& clock,
                       ServiceAnnouncer& announcer, QString programDirectory)
    : m_endpoints(endpoints),
      m_timers(timers),
      m_listener(endpoints.createEndpoint()),
      m_timTimeout(timers.createTimer()),
      m_log(clock, std::move(programDirectory),
            [this](const QString& line) { Q_EMIT logLine(line); }),
      m_delivery(m_slots, m_config, [&clock] { return clock.now().time(); }),
      m_inbound(m_slots, m_config, m_delivery, m_log),
      m_watchdog(*m_timTimeout, [this] { sweep(); }),
      m_announcement(announcer, timers.createTimer()) {
    // Every registration and every way a registered slot ends changes its row.
    m_slots.setRowObserver([this](int row, const QString& display) {
        m_announcement.setUsers(m_slots.registeredCount());
        Q_EMIT rosterRowChanged(row, display);
    });
    connect(m_listener.get(), &SocketEndpoint::connectionRequest, this,
            &ChatServer::onConnectionRequest);
    connect(
        m_listener.get(), &SocketEndpoint::errorOccurred, this,
        [this](int number, const QString& description) {
            m_log.writeOnScreen(m_delivery.stamped(notices::endpointError(number, description)));
        });
}

ChatServer::~ChatServer() = default;

QString ChatServer::localIP() const {
    return m_listener->localIP();
}

bool ChatServer::start(const ServerConfig& config, qint64 port) {
    m_config = config;
    m_listener->setLocalPort(port);
    m_log.setErrorFileEnabled(config.errorLog);
    if (!m_listener->listen()) {
        return false;
    }
    if (config.announce) {
        m_announcement.announce(static_cast<quint16>(m_listener->localPort()),
                                {m_slots.registeredCount(), config.clientMax, config.strMax});
    }
    return true;
}

ChatServer::ForcedDisconnect ChatServer::forceDisconnect(int slot) {
    SocketEndpoint& endpoint = m_slots.endpoint(slot);
    if (endpoint.state() == SocketState::Closed) {
        m_slots.reset(slot);
        return ForcedDisconnect::AlreadyClosed;
    }
    const bool neverRegistered = !m_slots.at(slot).registered;
    const QString notice =
        neverRegistered ? notices::adminClosedUnregistered(slot) : notices::adminClosed(slot);
    endpoint.close();
    endpoint.setLocalPort(0);
    m_slots.reset(slot);
    m_delivery.broadcastFreeEntry(slot);
    const QString line = m_delivery.stamped(notice);
    m_delivery.broadcastNotice(line);
    m_log.write(line);
    return ForcedDisconnect::Closed;
}

void ChatServer::shutdown() {
    // The goodbye goes out first, so that no client that has the notice still finds the server.
    m_announcement.withdraw();
    m_delivery.broadcastNotice(m_delivery.stamped(notices::serverDown()));
    m_timTimeout->stop();
    m_listener->close();
    m_listener->setLocalPort(0);
    for (int slot = 1; slot <= m_slots.loadedCount(); ++slot) {
        m_slots.endpoint(slot).close();
        m_slots.endpoint(slot).setLocalPort(0);
    }
}

void ChatServer::onConnectionRequest(RequestId request) {
    m_watchdog.arm(m_config.connectionMs, m_config.observeMinutes, m_config.observeFlag);
    Q_EMIT connectionRequested();
    if (const int reusable = m_slots.lowestClosed(); reusable != 0) {
        m_slots.reset(reusable);
        acceptInto(reusable, request);
        return;
    }
    if (m_slots.loadedCount() < m_config.clientMax) {
        acceptInto(createSlot(), request);
        return;
    }
    m_log.write(m_delivery.stamped(notices::clientMaxReached(m_config.clientMaxAsEntered)));
}

int ChatServer::createSlot() {
    auto endpoint = m_endpoints.createEndpoint();
    auto deadline = m_timers.createTimer();
    const int slot = m_slots.loadedCount() + 1;
    SocketEndpoint* e = endpoint.get();
    connect(e, &SocketEndpoint::dataArrival, this, [this, slot] { m_inbound.handleArrival(slot); });
    connect(e, &SocketEndpoint::closed, this, [this, slot] { onPeerClosed(slot); });
    connect(e, &SocketEndpoint::errorOccurred, this,
            [this, slot](int number, const QString& description) {
                onEndpointError(slot, number, description);
            });
    connect(deadline.get(), &Timer::timeout, this, [this, slot] { onRegistrationDeadline(slot); });
    // One byte beyond the limit is enough to refuse a message; more would only fill memory.
    e->setReadBufferCap(m_inbound.lengthLimit() + 1);
    m_slots.create(std::move(endpoint), std::move(deadline));
    return slot;
}

void ChatServer::acceptInto(int slot, RequestId request) {
    SocketEndpoint& endpoint = m_slots.endpoint(slot);
    endpoint.setLocalPort(m_listener->localPort());
    endpoint.accept(request);
    Timer& deadline = *m_slots.at(slot).registrationDeadline;
    deadline.setInterval(m_config.connectionMs);
    deadline.start();
}

void ChatServer::onPeerClosed(int slot) {
    m_slots.reset(slot);
    m_delivery.broadcastNotice(m_delivery.stamped(notices::socketClosed(slot)));
    m_delivery.broadcastFreeEntry(slot);
    m_slots.endpoint(slot).close();
}

void ChatServer::onEndpointError(int slot, int number, const QString& description) {
    m_log.writeOnScreen(m_delivery.stamped(notices::endpointError(number, description)));
    onPeerClosed(slot);
}

void ChatServer::sweep() {
    const int count = m_slots.loadedCount();
    for (int slot = 1; slot <= count; ++slot) {
        const SocketState state = m_slots.endpoint(slot).state();
        const bool registered = m_slots.at(slot).registered;
        if (!registered && state != SocketState::Closed) {
            watchdogClose(slot);
        } else if (registered && (state == SocketState::Closed || state == SocketState::Error)) {
            m_slots.reset(slot);
            m_delivery.broadcastFreeEntry(slot);
        }
    }
}

void ChatServer::watchdogClose(int slot) {
    m_slots.forcedClose(slot);
    const QString line = m_delivery.stamped(notices::watchdogClosed(slot));
    m_log.write(line);
    m_delivery.broadcastNotice(line);
    m_delivery.broadcastFreeEntry(slot);
}

// Requests arriving faster than the watchdog's wait keep re-arming it, so each connection
// also has a deadline of its own.
void ChatServer::onRegistrationDeadline(int slot) {
    m_slots.at(slot).registrationDeadline->stop();
    if (!m_slots.at(slot).registered && m_slots.endpoint(slot).state() != SocketState::Closed) {
        watchdogClose(slot);
    }
}

}  // namespace voxen

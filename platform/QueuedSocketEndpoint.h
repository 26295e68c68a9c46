#pragma once

#include "platform/EventQueue.h"
#include "platform/SocketEndpoint.h"

#include <QString>

#include <memory>

namespace voxen {

// What the Qt endpoint and the fake have in common: the addresses and caps an endpoint only
// stores, its state, and its events, which go through the factory's EventQueue and become
// signals when it delivers them.
class QueuedSocketEndpoint : public SocketEndpoint, private EventSink {
    Q_OBJECT
public:
    // Final, so that the endpoints' own calls cost no virtual dispatch on the relay's path.
    void setLocalPort(qint64 port) final { m_localPort = port; }
    qint64 localPort() const final { return m_localPort; }
    void setRemoteHost(const QString& host) final { m_remoteHost = host; }
    QString remoteHost() const final { return m_remoteHost; }
    void setRemotePort(qint64 port) final { m_remotePort = port; }
    qint64 remotePort() const final { return m_remotePort; }
    SocketState state() const final { return m_state; }
    void setWriteBacklogCap(qint64 bytes) final { m_writeBacklogCap = bytes; }

protected:
    // EventQueue::post (from the event loop, or after the running handler) or EventQueue::raise
    // (at once unless a handler is running).
    using Delivery = void (EventQueue::*)(EndpointEvent);

    explicit QueuedSocketEndpoint(std::shared_ptr<EventQueue> events);

    void enter(SocketState state) { m_state = state; }
    qint64 writeBacklogCap() const { return m_writeBacklogCap; }

    void post(EndpointEvent::Kind kind, int number = 0, const QString& description = {});
    void raise(EndpointEvent::Kind kind, int number = 0, const QString& description = {});
    // A connection request waiting for accept().
    void announceRequest(Delivery deliver, RequestId request);
    // One data arrival at a time: until it is delivered, more data adds no event.
    void announceArrival(Delivery deliver);
    // Nothing queued so far is delivered.
    void forgetEvents();

    // Whether connectToRemote() goes on: only from Closed, and a remote port outside 0..65535
    // ends in the error state with a later error event instead.
    bool mayConnect();
    // Queuing `more` bytes onto `backlog` would pass the cap: the endpoint enters the error
    // state and a later error event reports it.
    bool exceedsBacklogCap(qint64 backlog, qsizetype more) {
        if (m_writeBacklogCap <= 0 || backlog + more <= m_writeBacklogCap) {
            return false;
        }
        failOverBacklog();
        return true;
    }

    // What a data arrival reports: everything received and not yet taken by getData().
    virtual qint64 pendingBytes() const = 0;
    // Emits connectionRequest, then refuses the request unless the handler accepted it.
    virtual void offerRequest(RequestId request) = 0;

private:
    void failOverBacklog();
    void deliverEvent(const EndpointEvent& event) final;

    std::shared_ptr<EventQueue> m_events;
    SocketState m_state = SocketState::Closed;
    qint64 m_localPort = 0;
    QString m_remoteHost;
    qint64 m_remotePort = 0;
    qint64 m_writeBacklogCap = kDefaultWriteBacklogCap;
    bool m_arrivalQueued = false;
};

}  // namespace voxen

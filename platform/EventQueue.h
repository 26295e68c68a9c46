#pragma once

#include "platform/SocketEndpoint.h"

#include <QObject>
#include <QString>

#include <deque>
#include <memory>

namespace voxen {

class EventSink;

struct EndpointEvent {
    enum class Kind : quint8 { ConnectionRequest, Connected, DataArrival, Closed, Error };

    EventSink* sink = nullptr;
    Kind kind = Kind::Connected;
    RequestId request = 0;
    int number = 0;
    QString description;
};

// An endpoint as the queue sees it: it turns a queued event into its signal.
class EventSink {
public:
    virtual void deliverEvent(const EndpointEvent& event) = 0;

protected:
    ~EventSink() = default;
};

// Serialises the events of the endpoints of one factory so that no handler runs inside another
// or inside a call into an endpoint. Held by shared_ptr: a handler may destroy the factory and
// every endpoint while the queue is delivering.
class EventQueue : public QObject, public std::enable_shared_from_this<EventQueue> {
public:
    // Delivered from the event loop, or after the running handler returns.
    void post(EndpointEvent event);
    // Delivered before returning unless a handler is running; for events raised from outside.
    void raise(EndpointEvent event);
    // Delivers everything queued unless a handler is running (that one's delivery loop will).
    void drain();
    // Drops the queued events of a sink that closes or goes away.
    void forget(const EventSink* sink);

private:
    std::deque<EndpointEvent> m_queue;
    bool m_delivering = false;
    bool m_drainScheduled = false;
};

}  // namespace voxen

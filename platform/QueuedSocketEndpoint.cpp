#include "platform/QueuedSocketEndpoint.h"

#include "platform/SocketErrorText.h"

namespace voxen {

QueuedSocketEndpoint::QueuedSocketEndpoint(std::shared_ptr<EventQueue> events)
    : m_events(std::move(events)) {}

void QueuedSocketEndpoint::post(EndpointEvent::Kind kind, int number, const QString& description) {
    m_events->post(EndpointEvent{this, kind, 0, number, description});
}

void QueuedSocketEndpoint::raise(EndpointEvent::Kind kind, int number, const QString& description) {
    m_events->raise(EndpointEvent{this, kind, 0, number, description});
}

void QueuedSocketEndpoint::announceRequest(Delivery deliver, RequestId request) {
    ((*m_events).*
     deliver)(EndpointEvent{this, EndpointEvent::Kind::ConnectionRequest, request, 0, {}});
}

void QueuedSocketEndpoint::announceArrival(Delivery deliver) {
    if (!m_arrivalQueued) {
        m_arrivalQueued = true;
        ((*m_events).*deliver)(EndpointEvent{this, EndpointEvent::Kind::DataArrival, 0, 0, {}});
    }
}

void QueuedSocketEndpoint::forgetEvents() {
    m_events->forget(this);
    m_arrivalQueued = false;
}

bool QueuedSocketEndpoint::mayConnect() {
    if (m_state != SocketState::Closed) {
        return false;
    }
    if (!isPortNumber(m_remotePort)) {
        m_state = SocketState::Error;
        post(EndpointEvent::Kind::Error, SocketErrorNumber::InvalidArgument,
             invalidPortDescription(m_remotePort));
        return false;
    }
    return true;
}

void QueuedSocketEndpoint::failOverBacklog() {
    m_state = SocketState::Error;
    post(EndpointEvent::Kind::Error, SocketErrorNumber::SendBacklogExceeded,
         sendBacklogDescription(m_writeBacklogCap));
}

void QueuedSocketEndpoint::deliverEvent(const EndpointEvent& event) {
    switch (event.kind) {
        case EndpointEvent::Kind::ConnectionRequest:
            offerRequest(event.request);
            break;
        case EndpointEvent::Kind::Connected:
            emit connected();
            break;
        case EndpointEvent::Kind::DataArrival:
            m_arrivalQueued = false;
            if (const qint64 bytes = pendingBytes(); bytes > 0) {
                emit dataArrival(bytes);
            }
            break;
        case EndpointEvent::Kind::Closed:
            emit closed();
            break;
        case EndpointEvent::Kind::Error:
            emit errorOccurred(event.number, event.description);
            break;
    }
}

}  // namespace voxen

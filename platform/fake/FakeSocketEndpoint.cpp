#include "platform/fake/FakeSocketEndpoint.h"

#include "platform/SocketErrorText.h"

#include <QHostAddress>

namespace voxen {

void FakeSocketWorld::refusePendingOf(const FakeSocketEndpoint* listener) {
    for (Request& request : requests) {
        if (request.listener == listener) {
            if (request.outcome == RequestOutcome::Pending) {
                request.outcome = RequestOutcome::Refused;
            }
            request.listener = nullptr;
        }
    }
}

FakeSocketEndpoint::FakeSocketEndpoint(std::shared_ptr<FakeSocketWorld> world)
    : QueuedSocketEndpoint(world->events), m_world(std::move(world)) {
    m_world->endpoints.append(this);
}

FakeSocketEndpoint::~FakeSocketEndpoint() {
    release();
    m_world->endpoints.removeOne(this);
}

bool FakeSocketEndpoint::listen() {
    if (state() != SocketState::Closed || !isPortNumber(localPort()) ||
        m_world->portsInUse.contains(localPort())) {
        return false;
    }
    qint64 port = localPort();
    if (port == 0) {
        while (m_world->portsInUse.contains(m_world->nextEphemeralPort)) {
            ++m_world->nextEphemeralPort;
        }
        port = m_world->nextEphemeralPort++;
    }
    m_world->portsInUse.insert(port);
    m_world->listenedPorts.append(port);
    m_listeningPort = port;
    setLocalPort(port);
    enter(SocketState::Listening);
    return true;
}

bool FakeSocketEndpoint::accept(RequestId request) {
    const auto found = m_world->requests.find(request);
    if (state() != SocketState::Closed || !isPortNumber(localPort()) ||
        found == m_world->requests.end() || found->outcome != RequestOutcome::Pending) {
        return false;
    }
    found->outcome = RequestOutcome::Accepted;
    found->acceptedBy = this;
    m_connection = request;
    setRemoteHost(found->peerAddress);
    setRemotePort(found->peerPort);
    enter(SocketState::Connected);
    return true;
}

void FakeSocketEndpoint::connectToRemote() {
    if (!mayConnect()) {
        return;
    }
    enter(QHostAddress(remoteHost()).isNull() ? SocketState::ResolvingHost
                                              : SocketState::Connecting);
}

bool FakeSocketEndpoint::sendData(QByteArrayView bytes) {
    if (state() != SocketState::Connected || exceedsBacklogCap(m_backlog, bytes.size())) {
        return false;
    }
    m_sent.append(bytes.toByteArray());
    if (m_connection != 0) {
        m_world->requests[m_connection].sentToPeer += bytes;
    }
    if (!m_peerReading) {
        m_backlog += bytes.size();
    }
    return true;
}

QByteArray FakeSocketEndpoint::getData() {
    QByteArray data = std::exchange(m_pending, QByteArray());
    takeHeldBytes();
    if (!m_pending.isEmpty()) {
        announceArrival(&EventQueue::post);
    }
    return data;
}

void FakeSocketEndpoint::close() {
    release();
    enter(SocketState::Closed);
    ++m_closeCount;
}

void FakeSocketEndpoint::release() {
    forgetEvents();
    if (m_listeningPort >= 0) {
        m_world->portsInUse.remove(m_listeningPort);
        m_listeningPort = -1;
    }
    // Only an endpoint that was asked knows itself in the requests; skipping the others keeps
    // closing cheap when thousands of requests were made.
    if (m_asked) {
        m_world->refusePendingOf(this);
        m_asked = false;
    }
    if (m_connection != 0) {
        m_world->requests[m_connection].endedLocally = true;
        m_connection = 0;
    }
    m_pending.clear();
    m_held.clear();
    m_backlog = 0;
}

void FakeSocketEndpoint::setReadBufferCap(qint64 bytes) {
    m_readBufferCap = qMax<qint64>(bytes, 0);
    const qsizetype before = m_pending.size();
    takeHeldBytes();
    if (m_pending.size() > before) {
        announceArrival(&EventQueue::post);
    }
}

void FakeSocketEndpoint::takeHeldBytes() {
    qsizetype room = m_held.size();
    if (m_readBufferCap > 0) {
        room = qMin(room, qMax<qsizetype>(m_readBufferCap - m_pending.size(), 0));
    }
    m_pending.append(m_held.first(room));
    m_held.remove(0, room);
}

bool FakeSocketEndpoint::isOpenConnection() const {
    return state() == SocketState::Connected;
}

RequestId FakeSocketEndpoint::peerConnects(const QString& peerAddress) {
    if (state() != SocketState::Listening) {
        return 0;
    }
    const RequestId id = m_world->nextRequest++;
    FakeSocketWorld::Request request;
    request.listener = this;
    m_asked = true;
    request.peerAddress = peerAddress;
    request.peerPort = m_world->nextEphemeralPort++;
    m_world->requests.insert(id, request);
    announceRequest(&EventQueue::raise, id);
    return id;
}

void FakeSocketEndpoint::receive(QByteArrayView bytes) {
    if (!isOpenConnection() || bytes.isEmpty()) {
        return;
    }
    m_held.append(bytes);
    takeHeldBytes();
    if (!m_pending.isEmpty()) {
        announceArrival(&EventQueue::raise);
    }
}

void FakeSocketEndpoint::peerCloses() {
    if (!isOpenConnection()) {
        return;
    }
    enter(SocketState::Closing);
    raise(EndpointEvent::Kind::Closed);
}

void FakeSocketEndpoint::peerResets() {
    if (isOpenConnection()) {
        raiseError(SocketErrorNumber::ConnectionReset);
    }
}

void FakeSocketEndpoint::raiseError(int number) {
    raiseError(number, socketErrorText(number));
}

void FakeSocketEndpoint::raiseError(int number, const QString& description) {
    enter(SocketState::Error);
    raise(EndpointEvent::Kind::Error, number, description);
}

void FakeSocketEndpoint::completeConnect() {
    if (state() != SocketState::ResolvingHost && state() != SocketState::Connecting) {
        return;
    }
    enter(SocketState::Connected);
    raise(EndpointEvent::Kind::Connected);
}

void FakeSocketEndpoint::failConnect(int number) {
    failConnect(number, socketErrorText(number));
}

void FakeSocketEndpoint::failConnect(int number, const QString& description) {
    if (state() == SocketState::ResolvingHost || state() == SocketState::Connecting) {
        raiseError(number, description);
    }
}

QByteArray FakeSocketEndpoint::sentBytes() const {
    QByteArray all;
    for (const QByteArray& piece : m_sent) {
        all += piece;
    }
    return all;
}

void FakeSocketEndpoint::setPeerReading(bool reading) {
    m_peerReading = reading;
    if (reading) {
        m_backlog = 0;
    }
}

void FakeSocketEndpoint::offerRequest(RequestId request) {
    // The handler may destroy this endpoint; the world outlives it here.
    const std::shared_ptr<FakeSocketWorld> world = m_world;
    emit connectionRequest(request);
    const auto found = world->requests.find(request);
    if (found != world->requests.end() && found->outcome == RequestOutcome::Pending) {
        found->outcome = RequestOutcome::Refused;
    }
}

FakeSocketEndpointFactory::FakeSocketEndpointFactory()
    : m_world(std::make_shared<FakeSocketWorld>()) {}

std::unique_ptr<SocketEndpoint> FakeSocketEndpointFactory::createEndpoint() {
    return std::make_unique<FakeSocketEndpoint>(m_world);
}

void FakeSocketEndpointFactory::setPortInUse(qint64 port, bool inUse) {
    if (inUse) {
        m_world->portsInUse.insert(port);
    } else {
        m_world->portsInUse.remove(port);
    }
}

RequestOutcome FakeSocketEndpointFactory::requestOutcome(RequestId request) const {
    const auto found = m_world->requests.constFind(request);
    return found != m_world->requests.cend() ? found->outcome : RequestOutcome::Unknown;
}

FakeSocketEndpoint* FakeSocketEndpointFactory::acceptedBy(RequestId request) const {
    const auto found = m_world->requests.constFind(request);
    return found != m_world->requests.cend() ? found->acceptedBy.data() : nullptr;
}

QByteArray FakeSocketEndpointFactory::sentToPeer(RequestId request) const {
    return m_world->requests.value(request).sentToPeer;
}

bool FakeSocketEndpointFactory::peerDisconnected(RequestId request) const {
    const auto found = m_world->requests.constFind(request);
    return found != m_world->requests.cend() &&
           (found->outcome == RequestOutcome::Refused || found->endedLocally);
}

}  // namespace voxen

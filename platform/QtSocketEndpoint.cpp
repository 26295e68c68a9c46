#include "platform/QtSocketEndpoint.h"

#include "platform/SocketErrorText.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTimer>

#include <unistd.h>

#include <functional>
#include <utility>

namespace voxen {

namespace {

// The most one read() takes when no cap is set; a full chunk is followed by another read.
constexpr qsizetype kReadChunk = 64 * 1024;
// An inbox grown beyond this by a burst is given back once it is read.
constexpr qsizetype kKeptInboxCapacity = 4 * kReadChunk;

// A plain QAbstractSocket, unlike QTcpSocket, keeps no read buffer of its own: QTcpSocket asks
// the kernel how much is pending before every read, one system call per message more. The
// endpoint reads each readiness with one read() straight into its inbox instead.
QAbstractSocket* newUnbufferedSocket(QObject* parent) {
    return new QAbstractSocket(QAbstractSocket::TcpSocket, parent);
}

// Hands every accepted connection over as such a socket; QTcpServer's own queue only takes
// QTcpSocket.
class UnbufferedServer : public QTcpServer {
public:
    UnbufferedServer(QObject* parent, std::function<void(QAbstractSocket*)> take)
        : QTcpServer(parent), m_take(std::move(take)) {}

protected:
    void incomingConnection(qintptr descriptor) override {
        QAbstractSocket* socket = newUnbufferedSocket(this);
        if (socket->setSocketDescriptor(descriptor)) {
            m_take(socket);
        } else {
            delete socket;
            ::close(static_cast<int>(descriptor));
        }
    }

private:
    std::function<void(QAbstractSocket*)> m_take;
};

// Winsock numbers keep the codes the same whatever the platform's errno values are.
int errorNumberFor(QAbstractSocket::SocketError error) {
    switch (error) {
        case QAbstractSocket::ConnectionRefusedError:
            return SocketErrorNumber::ConnectionRefused;
        case QAbstractSocket::HostNotFoundError:
            return SocketErrorNumber::HostNotFound;
        case QAbstractSocket::SocketTimeoutError:
            return SocketErrorNumber::TimedOut;
        case QAbstractSocket::AddressInUseError:
            return SocketErrorNumber::AddressInUse;
        case QAbstractSocket::SocketAddressNotAvailableError:
            return SocketErrorNumber::AddressNotAvailable;
        default:
            return SocketErrorNumber::ConnectionAborted;
    }
}

// A dual-stack socket would show an IPv4 peer as "::ffff:a.b.c.d".
QString ipv4Text(const QHostAddress& address) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4).toString() : address.toString();
}

QString machineAddress() {
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) ||
            flags.testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries) {
            const QHostAddress address = entry.ip();
            if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
                return address.toString();
            }
        }
    }
    return QStringLiteral("127.0.0.1");
}

}  // namespace

QtSocketEndpoint::QtSocketEndpoint(std::shared_ptr<QtSocketHub> hub)
    : QueuedSocketEndpoint(hub->events()), m_hub(std::move(hub)) {}

QtSocketEndpoint::~QtSocketEndpoint() {
    release();
}

bool QtSocketEndpoint::listen() {
    if (state() != SocketState::Closed || !isPortNumber(localPort())) {
        return false;
    }
    auto* server = new UnbufferedServer(this, [this](QAbstractSocket* socket) {
        announceRequest(&EventQueue::post, m_hub->addRequest(socket, this));
    });
    if (!server->listen(QHostAddress::AnyIPv4, static_cast<quint16>(localPort()))) {
        delete server;
        return false;
    }
    m_server = server;
    setLocalPort(server->serverPort());
    enter(SocketState::Listening);
    // Qt stops accepting after an error such as running out of descriptors; try again later.
    connect(server, &QTcpServer::acceptError, server, [server] {
        QTimer::singleShot(1000, server, [server] { server->resumeAccepting(); });
    });
    return true;
}

bool QtSocketEndpoint::accept(RequestId request) {
    if (state() != SocketState::Closed || !isPortNumber(localPort())) {
        return false;
    }
    QAbstractSocket* socket = m_hub->takeRequest(request);
    if (socket == nullptr) {
        return false;
    }
    setRemoteHost(ipv4Text(socket->peerAddress()));
    setRemotePort(socket->peerPort());
    adopt(socket);
    enterConnected();
    if (socket->state() != QAbstractSocket::ConnectedState) {
        endWithClose();
    } else {
        // What came before the accept; the read also lets Qt watch the socket again.
        readAvailable(&EventQueue::post);
    }
    return true;
}

void QtSocketEndpoint::connectToRemote() {
    if (!mayConnect()) {
        return;
    }
    QAbstractSocket* socket = newUnbufferedSocket(this);
    if (!m_localAddress.isEmpty() && !socket->bind(QHostAddress(m_localAddress))) {
        delete socket;
        enter(SocketState::Error);
        post(EndpointEvent::Kind::Error, SocketErrorNumber::AddressNotAvailable,
             socketErrorText(SocketErrorNumber::AddressNotAvailable));
        return;
    }
    adopt(socket);
    enter(SocketState::ResolvingHost);
    connect(socket, &QAbstractSocket::stateChanged, this, [this](QAbstractSocket::SocketState s) {
        if (s == QAbstractSocket::ConnectingState && state() == SocketState::ResolvingHost) {
            enter(SocketState::Connecting);
        }
    });
    connect(socket, &QAbstractSocket::connected, this, &QtSocketEndpoint::onConnected);
    socket->connectToHost(remoteHost(), static_cast<quint16>(remotePort()));
}

void QtSocketEndpoint::adopt(QAbstractSocket* socket) {
    socket->setParent(this);
    m_socket = socket;
    connect(socket, &QIODevice::readyRead, this, &QtSocketEndpoint::onReadyRead);
    connect(socket, &QAbstractSocket::errorOccurred, this, &QtSocketEndpoint::onSocketError);
    connect(socket, &QAbstractSocket::disconnected, this, &QtSocketEndpoint::onDisconnected);
}

void QtSocketEndpoint::enterConnected() {
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    m_resetProbe.watch(m_socket->socketDescriptor());
    enter(SocketState::Connected);
}

void QtSocketEndpoint::onConnected() {
    if (state() != SocketState::ResolvingHost && state() != SocketState::Connecting) {
        return;
    }
    enterConnected();
    post(EndpointEvent::Kind::Connected);
}

// Straight from the event loop, an arrival is handled at once (unless a handler is running):
// a queued one would cost the relay a whole extra pass of the loop.
void QtSocketEndpoint::onReadyRead() {
    readAvailable(&EventQueue::raise);
}

// Up to the cap, the inbox's tail is read into in place. At the cap reading pauses until
// getData() makes room; Qt then stops watching the socket after its next readiness.
void QtSocketEndpoint::readAvailable(Delivery deliver) {
    if (m_socket == nullptr || state() != SocketState::Connected) {
        return;
    }
    const qsizetype before = m_inbox.size();
    for (;;) {
        const qsizetype held = m_inbox.size();
        const qsizetype room =
            m_readBufferCap > 0 ? qMin<qsizetype>(kReadChunk, m_readBufferCap - held) : kReadChunk;
        if (room <= 0) {
            m_readPaused = true;
            break;
        }
        m_inbox.resize(held + room);
        const qint64 got = m_socket->read(m_inbox.data() + held, room);
        m_inbox.resize(held + qMax<qint64>(got, 0));
        if (got < 0) {
            // Qt has closed the socket without a signal; its error says how it ended.
            onSocketError(m_socket->error());
            break;
        }
        if (got < room) {
            break;
        }
    }
    if (m_inbox.size() > before) {
        announceArrival(deliver);
    }
}

void QtSocketEndpoint::onSocketError(QAbstractSocket::SocketError error) {
    switch (state()) {
        case SocketState::ResolvingHost:
        case SocketState::Connecting:
        case SocketState::Connected:
            break;
        default:
            return;  // the end of this connection is already reported
    }
    if (error != QAbstractSocket::RemoteHostClosedError || state() != SocketState::Connected) {
        const int number = errorNumberFor(error);
        endWithError(number, socketErrorText(number));
    } else if (m_resetProbe.wasReset()) {
        endWithError(SocketErrorNumber::ConnectionReset,
                     socketErrorText(SocketErrorNumber::ConnectionReset));
    } else {
        endWithClose();
    }
}

void QtSocketEndpoint::onDisconnected() {
    if (state() == SocketState::Connected) {
        onSocketError(QAbstractSocket::RemoteHostClosedError);
    }
}

void QtSocketEndpoint::endWithClose() {
    m_resetProbe.release();
    enter(SocketState::Closing);
    post(EndpointEvent::Kind::Closed);
}

void QtSocketEndpoint::endWithError(int number, const QString& description) {
    m_resetProbe.release();
    enter(SocketState::Error);
    post(EndpointEvent::Kind::Error, number, description);
}

QString QtSocketEndpoint::localIP() const {
    if (state() == SocketState::Connected && m_socket != nullptr) {
        return ipv4Text(m_socket->localAddress());
    }
    return machineAddress();
}

bool QtSocketEndpoint::sendData(QByteArrayView bytes) {
    if (state() != SocketState::Connected ||
        exceedsBacklogCap(m_socket->bytesToWrite() + m_outbox.size(), bytes.size())) {
        return false;
    }
    if (m_outbox.isEmpty()) {
        m_hub->scheduleFlush(this);
    }
    m_outbox.append(bytes);
    return true;
}

// One system call for everything queued since the last pass: without a read buffer Qt writes
// straight to the kernel and keeps, with its write notifier, only what the kernel would not take.
void QtSocketEndpoint::flushOutbox() {
    if (m_socket == nullptr || m_outbox.isEmpty()) {
        return;
    }
    const bool failed = m_socket->write(m_outbox) < 0;
    m_outbox.resize(0);  // keeps its capacity for the next pass
    if (failed) {
        // Qt has closed the socket without a signal; its error says how it ended.
        onSocketError(m_socket->error());
    }
}

QByteArray QtSocketEndpoint::getData() {
    if (m_inbox.isEmpty()) {
        return {};
    }
    QByteArray data(m_inbox.constData(), m_inbox.size());
    if (m_inbox.capacity() > kKeptInboxCapacity) {
        m_inbox = QByteArray();
    } else {
        m_inbox.resize(0);  // keeps its capacity for the next read
    }
    resumeReading();
    return data;
}

void QtSocketEndpoint::resumeReading() {
    if (m_readPaused) {
        m_readPaused = false;
        readAvailable(&EventQueue::post);
    }
}

void QtSocketEndpoint::close() {
    release();
}

// Closed at once: nothing about this connection is reported any more.
void QtSocketEndpoint::release() {
    enter(SocketState::Closed);
    forgetEvents();
    m_readPaused = false;
    m_inbox.resize(0);
    if (m_server != nullptr) {
        m_hub->refuseRequestsOf(this);
        delete m_server;
        m_server = nullptr;
    }
    m_hub->cancelFlush(this);
    if (m_socket != nullptr) {
        flushOutbox();  // what was sent before the close still goes out
        // Qt's close must reach the kernel, which the duplicate would hold off.
        m_resetProbe.release();
        m_socket->disconnect(this);
        m_hub->linger(m_socket);
        m_socket = nullptr;
    }
}

void QtSocketEndpoint::setReadBufferCap(qint64 bytes) {
    m_readBufferCap = qMax<qint64>(bytes, 0);
    resumeReading();
}

QVariant QtSocketEndpoint::socketOption(QAbstractSocket::SocketOption option) const {
    return m_socket != nullptr ? m_socket->socketOption(option) : QVariant();
}

void QtSocketEndpoint::offerRequest(RequestId request) {
    // The handler may destroy this endpoint; the hub outlives it here.
    const std::shared_ptr<QtSocketHub> hub = m_hub;
    emit connectionRequest(request);
    hub->refuseRequest(request);
}

QtSocketEndpointFactory::QtSocketEndpointFactory() : m_hub(std::make_shared<QtSocketHub>()) {}

std::unique_ptr<SocketEndpoint> QtSocketEndpointFactory::createEndpoint() {
    return std::make_unique<QtSocketEndpoint>(m_hub);
}

}  // namespace voxen

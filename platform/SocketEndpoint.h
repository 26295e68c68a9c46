#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>

#include <memory>

namespace voxen {

// The codes a caller sees from SocketEndpoint::state().
enum class SocketState : int {
    Closed = 0,
    Open = 1,
    Listening = 2,
    ConnectionPending = 3,
    ResolvingHost = 4,
    HostResolved = 5,
    Connecting = 6,
    Connected = 7,
    Closing = 8,  // the peer closed; stays so until close()
    Error = 9,    // an error was reported; stays so until close()
};

// Identifies a pending connection between a connectionRequest event and accept().
using RequestId = quint64;

// The numbers errorOccurred carries, after the Winsock codes so they stay stable across platforms;
// the description says what happened, in Japanese (platform/SocketErrorText.h).
namespace SocketErrorNumber {
inline constexpr int InvalidArgument = 10022;  // e.g. a remote port outside 0..65535
inline constexpr int AddressInUse = 10048;
inline constexpr int AddressNotAvailable = 10049;
inline constexpr int ConnectionAborted = 10053;  // any failure without a closer number
inline constexpr int ConnectionReset = 10054;    // the peer reset the connection (RST)
inline constexpr int SendBacklogExceeded = 10055;
inline constexpr int TimedOut = 10060;
inline constexpr int ConnectionRefused = 10061;
inline constexpr int HostNotFound = 11001;
}  // namespace SocketErrorNumber

// Ports an endpoint binds or connects to; any other value fails with InvalidArgument.
inline constexpr bool isPortNumber(qint64 port) {
    return port >= 0 && port <= 65535;
}

// A TCP endpoint with events, the one network primitive both programs are written against.
// Events are delivered one at a time on the owning thread, never nested inside another event's
// handler or inside a call into the endpoint.
class SocketEndpoint : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultWriteBacklogCap = qint64{1} << 20;

    using QObject::QObject;

    // Any value is stored; listen() and accept() fail for one outside 0..65535.
    virtual void setLocalPort(qint64 port) = 0;
    virtual qint64 localPort() const = 0;

    // IPv4 on localPort(); port 0 takes one the system assigns, then reported by localPort().
    virtual bool listen() = 0;

    // Binds a pending request of a listening endpoint of the same factory to this endpoint, which
    // must be Closed; it is then Connected (no connected event). A request not accepted by the end
    // of its connectionRequest handler is closed at once. False for an unknown or expired request.
    virtual bool accept(RequestId request) = 0;

    // After accept() these report the peer's address and port.
    virtual void setRemoteHost(const QString& host) = 0;
    virtual QString remoteHost() const = 0;
    virtual void setRemotePort(qint64 port) = 0;
    virtual qint64 remotePort() const = 0;
    // Returns at once; the outcome is the connected or errorOccurred event. Ignored unless Closed.
    virtual void connectToRemote() = 0;

    // Connected: the local address of the connection. Otherwise the first non-loopback IPv4
    // address of an interface that is up, else "127.0.0.1".
    virtual QString localIP() const = 0;

    virtual SocketState state() const = 0;

    // Queues the bytes; false unless connected. Passing the write backlog cap raises an
    // errorOccurred event (SendBacklogExceeded) and the endpoint enters the error state.
    virtual bool sendData(QByteArrayView bytes) = 0;

    // Everything received and not yet read; it is consumed.
    virtual QByteArray getData() = 0;

    // Closes at once without a closed event; data already queued still goes out on its own for
    // a short while. The endpoint reports Closed at once and can be reused.
    virtual void close() = 0;

    // Received bytes held unread are capped; beyond it the endpoint stops reading. 0: no cap.
    // Both caps apply to the current connection and later ones.
    virtual void setReadBufferCap(qint64 bytes) = 0;
    // Bytes queued and not yet taken by the network; 0: no cap.
    virtual void setWriteBacklogCap(qint64 bytes) = 0;

Q_SIGNALS:
    void connectionRequest(voxen::RequestId request);
    void connected();
    void dataArrival(qint64 bytes);  // bytes: everything pending
    void closed();  // the peer closed the connection in order; a reset is errorOccurred
    void errorOccurred(int number, const QString& description);
};

// Creates endpoints that can accept each other's connection requests.
class SocketEndpointFactory {
public:
    virtual ~SocketEndpointFactory() = default;
    virtual std::unique_ptr<SocketEndpoint> createEndpoint() = 0;
};

}  // namespace voxen

#pragma once

#include "platform/EventQueue.h"
#include "platform/QueuedSocketEndpoint.h"
#include "platform/SocketEndpoint.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>

namespace voxen {

class FakeSocketEndpoint;

enum class RequestOutcome { Unknown, Pending, Accepted, Refused };

// What the fake endpoints of one factory share.
struct FakeSocketWorld {
    struct Request {
        FakeSocketEndpoint* listener = nullptr;
        RequestOutcome outcome = RequestOutcome::Pending;
        QPointer<FakeSocketEndpoint> acceptedBy;
        QString peerAddress;
        qint64 peerPort = 0;
        QByteArray sentToPeer;
        bool endedLocally = false;
    };

    std::shared_ptr<EventQueue> events = std::make_shared<EventQueue>();
    QList<FakeSocketEndpoint*> endpoints;
    QHash<RequestId, Request> requests;
    RequestId nextRequest = 1;
    QSet<qint64> portsInUse;
    QList<qint64> listenedPorts;
    qint64 nextEphemeralPort = 49152;

    void refusePendingOf(const FakeSocketEndpoint* listener);
};

// An endpoint without a network, for unit tests of the programs. The test plays the peer and
// the network with the peer*, receive, raiseError and *Connect calls; they raise events at once,
// or after the running handler returns when called from one. Events an endpoint raises itself
// (the send backlog error, data held back by the read cap) come from the event loop or after the
// running handler; FakeSocketEndpointFactory::flushEvents delivers them on demand.
class FakeSocketEndpoint : public QueuedSocketEndpoint {
    Q_OBJECT
public:
    explicit FakeSocketEndpoint(std::shared_ptr<FakeSocketWorld> world);
    ~FakeSocketEndpoint() override;

    bool listen() override;
    bool accept(RequestId request) override;
    void connectToRemote() override;
    QString localIP() const override { return m_localIP; }

    bool sendData(QByteArrayView bytes) override;
    QByteArray getData() override;
    void close() override;

    void setReadBufferCap(qint64 bytes) override;

    // --- The test's side ---

    // A listening endpoint gets a connection request; 0 unless listening. Unless the handler
    // accepts it, the request is refused (FakeSocketEndpointFactory::requestOutcome).
    RequestId peerConnects(const QString& peerAddress = QStringLiteral("127.0.0.1"));
    // The peer sends bytes; those beyond the read cap wait until getData() makes room.
    void receive(QByteArrayView bytes);
    void peerCloses();
    void peerResets();
    // Without a description, the one the real endpoint gives for the number.
    void raiseError(int number);
    void raiseError(int number, const QString& description);
    // The pending connectToRemote() succeeds or fails.
    void completeConnect();
    void failConnect(int number = SocketErrorNumber::ConnectionRefused);
    void failConnect(int number, const QString& description);

    void setState(SocketState state) { enter(state); }
    void setLocalIP(const QString& address) { m_localIP = address; }

    // Each successful sendData() in order, kept across close() until clearSent().
    QList<QByteArray> sent() const { return m_sent; }
    QByteArray sentBytes() const;
    void clearSent() { m_sent.clear(); }

    // A peer that is not reading leaves what is sent as backlog, counted against the cap.
    void setPeerReading(bool reading);
    qint64 backlog() const { return m_backlog; }

    qint64 readBufferCap() const { return m_readBufferCap; }
    using QueuedSocketEndpoint::writeBacklogCap;
    // Bytes received and held back by the read cap.
    qint64 heldBytes() const { return m_held.size(); }
    int closeCount() const { return m_closeCount; }

private:
    qint64 pendingBytes() const override { return m_pending.size(); }
    void offerRequest(RequestId request) override;
    bool isOpenConnection() const;
    void takeHeldBytes();
    void release();

    std::shared_ptr<FakeSocketWorld> m_world;
    qint64 m_listeningPort = -1;
    RequestId m_connection = 0;  // the accepted request this endpoint serves
    QString m_localIP = QStringLiteral("127.0.0.1");
    QByteArray m_pending;
    QByteArray m_held;
    QList<QByteArray> m_sent;
    qint64 m_backlog = 0;
    bool m_peerReading = true;
    qint64 m_readBufferCap = 0;
    bool m_asked = false;  // some request names this endpoint as its listener
    int m_closeCount = 0;
};

class FakeSocketEndpointFactory : public SocketEndpointFactory {
public:
    FakeSocketEndpointFactory();

    std::unique_ptr<SocketEndpoint> createEndpoint() override;

    // The living endpoints in the order they were created.
    QList<FakeSocketEndpoint*> endpoints() const { return m_world->endpoints; }

    // listen() on the port fails as if another program held it.
    void setPortInUse(qint64 port, bool inUse = true);
    // Ports listened on, in order; the assigned one for port 0.
    QList<qint64> listenedPorts() const { return m_world->listenedPorts; }

    RequestOutcome requestOutcome(RequestId request) const;
    FakeSocketEndpoint* acceptedBy(RequestId request) const;
    // What the endpoint that accepted the request sent on that connection.
    QByteArray sentToPeer(RequestId request) const;
    // Refused, or closed or destroyed by the endpoint that accepted it.
    bool peerDisconnected(RequestId request) const;

    // Delivers the events the endpoints queued themselves, without the event loop.
    void flushEvents() { m_world->events->drain(); }

private:
    std::shared_ptr<FakeSocketWorld> m_world;
};

}  // namespace voxen

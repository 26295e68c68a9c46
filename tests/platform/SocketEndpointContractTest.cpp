// The behaviour the programs rely on, checked against the Qt endpoint (real loopback sockets)
// and the fake (driven by hand), so the fake cannot drift from the real thing.

#include "platform/QtSocketEndpoint.h"
#include "platform/SocketErrorText.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "tests/platform/EventLog.h"

#include <QEventLoop>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <functional>
#include <memory>
#include <string>

namespace voxen::test {
namespace {

using Kind = Recorded::Kind;
using ::testing::AnyOf;
using ::testing::Eq;

constexpr int kWaitMs = 5000;

template <class Predicate>
bool waitFor(Predicate predicate) {
    return QTest::qWaitFor(predicate, kWaitMs);
}

// Runs the event loop as a program does, sleeping until something happens, so that what was sent
// goes out before the loop looks at the sockets again; bounded like waitFor().
template <class Predicate>
bool runLoopUntil(Predicate predicate) {
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (predicate()) {
            loop.quit();
        }
    });
    check.start(10);
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return predicate();
}

// Gives a stray second event the chance to show up.
void settle() {
    QTest::qWait(50);
}

QByteArray pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + i % 26);
    }
    return bytes;
}

// Peers are plain Qt sockets on 127.0.0.1.
class QtWorld {
public:
    using Peer = QTcpSocket*;

    SocketEndpointFactory& factory() { return m_factory; }

    Peer connectPeer(SocketEndpoint& listener) {
        auto* peer = new QTcpSocket(&m_peers);
        peer->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(listener.localPort()));
        return peer;
    }
    void send(Peer peer, QByteArrayView bytes) { peer->write(bytes.data(), bytes.size()); }
    QByteArray received(Peer peer) {
        QByteArray& all = m_received[peer];
        all += peer->readAll();
        return all;
    }
    bool disconnected(Peer peer) {
        received(peer);
        return peer->state() == QAbstractSocket::UnconnectedState;
    }
    void close(Peer peer) { peer->disconnectFromHost(); }
    void reset(Peer peer) {
        // A zero linger time turns the close into an RST.
        const linger now{1, 0};
        ::setsockopt(static_cast<int>(peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now,
                     sizeof now);
        peer->abort();
    }
    void stopReading(Peer peer) { peer->setReadBufferSize(1); }

    qint64 portInUse() {
        m_occupant.listen(QHostAddress::LocalHost, 0);
        return m_occupant.serverPort();
    }

    // The server side of client connections.
    qint64 serverPort() {
        if (!m_server.isListening()) {
            m_server.listen(QHostAddress::LocalHost, 0);
        }
        return m_server.serverPort();
    }
    Peer serverPeer(SocketEndpoint&) {
        if (!waitFor([this] { return m_server.hasPendingConnections(); })) {
            return nullptr;
        }
        QTcpSocket* peer = m_server.nextPendingConnection();
        peer->setParent(&m_peers);
        return peer;
    }
    void completeConnect(SocketEndpoint&) {}
    qint64 closedPort() {
        QTcpServer vacated;
        vacated.listen(QHostAddress::LocalHost, 0);
        return vacated.serverPort();
    }
    void refuseConnect(SocketEndpoint&) {}

private:
    QtSocketEndpointFactory m_factory;
    QObject m_peers;
    QHash<Peer, QByteArray> m_received;
    QTcpServer m_occupant;
    QTcpServer m_server;
};

// The test plays the peer through the fake's own controls.
class FakeWorld {
public:
    struct Peer {
        RequestId request = 0;
        FakeSocketEndpoint* client = nullptr;  // for client connections, the endpoint itself
    };

    SocketEndpointFactory& factory() { return m_factory; }

    Peer connectPeer(SocketEndpoint& listener) { return {fake(listener).peerConnects(), nullptr}; }
    void send(Peer peer, QByteArrayView bytes) {
        if (FakeSocketEndpoint* endpoint = endpointOf(peer)) {
            endpoint->receive(bytes);
        }
    }
    QByteArray received(Peer peer) const {
        return peer.client != nullptr ? peer.client->sentBytes()
                                      : m_factory.sentToPeer(peer.request);
    }
    bool disconnected(Peer peer) const { return m_factory.peerDisconnected(peer.request); }
    void close(Peer peer) { endpointOf(peer)->peerCloses(); }
    void reset(Peer peer) { endpointOf(peer)->peerResets(); }
    void stopReading(Peer peer) { endpointOf(peer)->setPeerReading(false); }

    qint64 portInUse() {
        m_factory.setPortInUse(4000);
        return 4000;
    }

    qint64 serverPort() const { return 5000; }
    Peer serverPeer(SocketEndpoint& client) { return {0, &fake(client)}; }
    void completeConnect(SocketEndpoint& client) { fake(client).completeConnect(); }
    qint64 closedPort() const { return 5001; }
    void refuseConnect(SocketEndpoint& client) { fake(client).failConnect(); }

private:
    static FakeSocketEndpoint& fake(SocketEndpoint& endpoint) {
        return *qobject_cast<FakeSocketEndpoint*>(&endpoint);
    }
    FakeSocketEndpoint* endpointOf(Peer peer) const {
        return peer.client != nullptr ? peer.client : m_factory.acceptedBy(peer.request);
    }

    FakeSocketEndpointFactory m_factory;
};

template <class World>
class SocketEndpointContract : public ::testing::Test {
protected:
    using Peer = typename World::Peer;

    SocketEndpointContract() {
        listenerLog.onRequest = [this](RequestId request) {
            if (acceptInto != nullptr) {
                accepted = acceptInto->accept(request);
            }
        };
    }

    void SetUp() override { EventLog::resetNesting(); }
    void TearDown() override {
        EXPECT_FALSE(EventLog::nestingSeen()) << "an event arrived inside a handler or a call";
    }

    std::unique_ptr<SocketEndpoint> create() { return world.factory().createEndpoint(); }

    void startListening() {
        if (listener->state() != SocketState::Listening) {
            listener->setLocalPort(0);
            EXPECT_TRUE(calling([this] { return listener->listen(); }));
        }
    }

    // A peer connects to the listener, whose handler accepts the request into endpoint.
    Peer connectAccepted(SocketEndpoint& endpoint) {
        startListening();
        acceptInto = &endpoint;
        accepted = false;
        const Peer peer = world.connectPeer(*listener);
        EXPECT_TRUE(waitFor([&] { return accepted; }));
        EXPECT_EQ(endpoint.state(), SocketState::Connected);
        acceptInto = nullptr;
        return peer;
    }

    World world;
    std::unique_ptr<SocketEndpoint> listener = create();
    EventLog listenerLog{*listener};
    SocketEndpoint* acceptInto = nullptr;
    bool accepted = false;
};

struct WorldNames {
    template <class World>
    static std::string GetName(int) {
        return std::is_same_v<World, QtWorld> ? "Qt" : "Fake";
    }
};

using Worlds = ::testing::Types<QtWorld, FakeWorld>;
TYPED_TEST_SUITE(SocketEndpointContract, Worlds, WorldNames);

TYPED_TEST(SocketEndpointContract, AcceptedConnectionCarriesDataBothWays) {
    auto server = this->create();
    EventLog log(*server);
    QByteArray got;
    log.onData = [&](qint64 bytes) {
        const QByteArray data = server->getData();
        EXPECT_EQ(data.size(), bytes);
        EXPECT_TRUE(server->getData().isEmpty()) << "getData() leaves what it returned";
        got += data;
    };

    auto peer = this->connectAccepted(*server);
    EXPECT_NE(this->listener->localPort(), 0) << "port 0 reports the assigned port";
    EXPECT_EQ(this->listener->state(), SocketState::Listening);

    this->world.send(peer, "hello\r\n");
    EXPECT_TRUE(waitFor([&] { return got == "hello\r\n"; })) << got.toStdString();
    EXPECT_TRUE(calling([&] { return server->sendData("welcome\r\n"); }));
    EXPECT_TRUE(calling([&] { return server->sendData("second line\r\n"); }));
    EXPECT_TRUE(
        waitFor([&] { return this->world.received(peer) == "welcome\r\nsecond line\r\n"; }));
    EXPECT_EQ(log.count(Kind::Closed) + log.count(Kind::Error), 0);
}

TYPED_TEST(SocketEndpointContract, DataArrivalCountsAllPendingAndGetDataTakesItAll) {
    auto server = this->create();
    EventLog log(*server);
    auto peer = this->connectAccepted(*server);
    const auto lastCount = [&] {
        const Recorded* data = log.last(Kind::Data);
        return data != nullptr ? data->value : 0;
    };

    this->world.send(peer, "first\r\n");
    ASSERT_TRUE(waitFor([&] { return lastCount() == 7; }));
    this->world.send(peer, "second\r\n");
    ASSERT_TRUE(waitFor([&] { return lastCount() == 15; })) << lastCount();

    EXPECT_EQ(calling([&] { return server->getData(); }), "first\r\nsecond\r\n");
    EXPECT_TRUE(server->getData().isEmpty());
}

TYPED_TEST(SocketEndpointContract, SendFailsAndSendsNothingUnlessConnected) {
    auto idle = this->create();
    EXPECT_FALSE(idle->sendData("closed\r\n"));
    this->startListening();
    EXPECT_FALSE(this->listener->sendData("listening\r\n"));

    auto client = this->create();
    EventLog log(*client);
    client->setRemoteHost(QStringLiteral("127.0.0.1"));
    client->setRemotePort(this->world.serverPort());
    calling([&] { client->connectToRemote(); });
    EXPECT_THAT(client->state(),
                AnyOf(Eq(SocketState::ResolvingHost), Eq(SocketState::Connecting)));
    EXPECT_FALSE(client->sendData("early\r\n"));

    auto peer = this->world.serverPeer(*client);
    this->world.completeConnect(*client);
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Connected) == 1; }));
    EXPECT_TRUE(client->sendData("late\r\n"));
    EXPECT_TRUE(waitFor([&] { return this->world.received(peer) == "late\r\n"; }))
        << this->world.received(peer).toStdString();
}

TYPED_TEST(SocketEndpointContract, LocalCloseRaisesNoEventAndFreesTheEndpointAtOnce) {
    auto server = this->create();
    EventLog log(*server);
    auto first = this->connectAccepted(*server);

    calling([&] { server->close(); });
    EXPECT_EQ(server->state(), SocketState::Closed);
    EXPECT_TRUE(waitFor([&] { return this->world.disconnected(first); }));
    settle();
    EXPECT_TRUE(log.all().isEmpty());

    auto second = this->connectAccepted(*server);
    this->world.send(second, "again\r\n");
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Data) > 0; }));
    EXPECT_EQ(server->getData(), "again\r\n");

    const qint64 port = this->listener->localPort();
    calling([&] { this->listener->close(); });
    EXPECT_EQ(this->listener->state(), SocketState::Closed);
    this->listener->setLocalPort(port);
    EXPECT_TRUE(this->listener->listen()) << "the closed listener's port is free again";
}

TYPED_TEST(SocketEndpointContract, PeerCloseIsOneClosedEventAndStaysClosingUntilClose) {
    auto server = this->create();
    EventLog log(*server);
    auto peer = this->connectAccepted(*server);

    this->world.send(peer, "bye\r\n");
    this->world.close(peer);
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Closed) == 1; }));
    settle();
    EXPECT_EQ(log.count(Kind::Closed), 1);
    EXPECT_EQ(log.count(Kind::Error), 0);
    EXPECT_EQ(log.all().back().kind, Kind::Closed) << "data that came first is announced first";
    EXPECT_EQ(server->state(), SocketState::Closing);

    EXPECT_EQ(server->getData(), "bye\r\n");
    EXPECT_FALSE(server->sendData("too late\r\n"));
    EXPECT_EQ(server->state(), SocketState::Closing);

    const qsizetype events = log.all().size();
    calling([&] { server->close(); });
    EXPECT_EQ(server->state(), SocketState::Closed);
    settle();
    EXPECT_EQ(log.all().size(), events);
}

TYPED_TEST(SocketEndpointContract, PeerResetIsOneErrorAndStaysErrorUntilClose) {
    auto server = this->create();
    EventLog log(*server);
    auto peer = this->connectAccepted(*server);

    this->world.reset(peer);
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Error) == 1; }));
    settle();
    EXPECT_EQ(log.count(Kind::Error), 1);
    EXPECT_EQ(log.count(Kind::Closed), 0);
    EXPECT_EQ(log.last(Kind::Error)->number, SocketErrorNumber::ConnectionReset);
    EXPECT_EQ(log.last(Kind::Error)->description, QStringLiteral("接続がリセットされました"));
    EXPECT_EQ(server->state(), SocketState::Error);
    EXPECT_FALSE(server->sendData("x"));
    EXPECT_EQ(server->state(), SocketState::Error);

    calling([&] { server->close(); });
    EXPECT_EQ(server->state(), SocketState::Closed);
}

// A reset that first shows on a send must end the connection as one seen on a read does.
TYPED_TEST(SocketEndpointContract, SendingToAPeerThatResetIsOneError) {
    auto server = this->create();
    EventLog log(*server);
    auto peer = this->connectAccepted(*server);

    this->world.reset(peer);
    server->sendData("after the reset\r\n");
    ASSERT_TRUE(runLoopUntil([&] { return log.count(Kind::Error) == 1; }));
    settle();
    EXPECT_EQ(log.count(Kind::Error), 1);
    EXPECT_EQ(log.count(Kind::Closed), 0);
    EXPECT_EQ(log.last(Kind::Error)->number, SocketErrorNumber::ConnectionReset);
    EXPECT_EQ(server->state(), SocketState::Error);
}

TYPED_TEST(SocketEndpointContract, RequestNotAcceptedInItsHandlerIsClosedAtOnce) {
    auto busy = this->create();
    this->connectAccepted(*busy);

    const struct {
        const char* name;
        SocketEndpoint* handler;  // accepts into it; it cannot take a second connection
    } cases[] = {{"nobody accepts", nullptr}, {"accepting endpoint is in use", busy.get()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        this->acceptInto = c.handler;
        this->accepted = false;
        const qsizetype before = this->listenerLog.count(Kind::Request);
        auto peer = this->world.connectPeer(*this->listener);
        ASSERT_TRUE(waitFor([&] { return this->listenerLog.count(Kind::Request) > before; }));
        EXPECT_FALSE(this->accepted);
        EXPECT_TRUE(waitFor([&] { return this->world.disconnected(peer); }));

        const auto request = static_cast<RequestId>(this->listenerLog.last(Kind::Request)->value);
        auto late = this->create();
        EXPECT_FALSE(late->accept(request)) << "expired";
        EXPECT_FALSE(late->accept(request + 1000)) << "unknown";
        EXPECT_EQ(late->state(), SocketState::Closed);
    }
    this->acceptInto = nullptr;

    auto next = this->create();
    auto peer = this->connectAccepted(*next);
    EXPECT_TRUE(calling([&] { return next->sendData("still listening\r\n"); }));
    EXPECT_TRUE(waitFor([&] { return this->world.received(peer) == "still listening\r\n"; }));
}

TYPED_TEST(SocketEndpointContract, DataQueuedJustBeforeCloseStillReachesThePeer) {
    auto server = this->create();
    auto peer = this->connectAccepted(*server);
    const QByteArray last = pattern(256 * 1024) + "The server is shutting down.\r\n";

    EXPECT_TRUE(calling([&] { return server->sendData(last); }));
    calling([&] { server->close(); });
    EXPECT_EQ(server->state(), SocketState::Closed);

    EXPECT_TRUE(waitFor([&] { return this->world.disconnected(peer); }));
    EXPECT_EQ(this->world.received(peer).size(), last.size());
    EXPECT_TRUE(this->world.received(peer) == last);
}

TYPED_TEST(SocketEndpointContract, SendPastTheBacklogCapIsALaterErrorEvent) {
    const struct {
        const char* name;
        qint64 cap;  // 0: the default
        qsizetype chunk;
        bool peerReads;
    } cases[] = {
        {"peer not reading, default cap", 0, 256 * 1024, false},
        {"one send larger than the cap", 1000, 1001, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = this->create();
        EventLog log(*server);
        if (c.cap != 0) {
            server->setWriteBacklogCap(c.cap);
        }
        const qint64 cap = c.cap != 0 ? c.cap : SocketEndpoint::kDefaultWriteBacklogCap;
        auto peer = this->connectAccepted(*server);
        if (!c.peerReads) {
            this->world.stopReading(peer);
        }

        const QByteArray chunk = pattern(c.chunk);
        ASSERT_TRUE(waitFor([&] { return !calling([&] { return server->sendData(chunk); }); }));
        EXPECT_EQ(server->state(), SocketState::Error);
        EXPECT_EQ(log.count(Kind::Error), 0) << "raised inside sendData()";

        ASSERT_TRUE(waitFor([&] { return log.count(Kind::Error) == 1; }));
        const Recorded error = *log.last(Kind::Error);
        EXPECT_EQ(error.number, SocketErrorNumber::SendBacklogExceeded);
        EXPECT_EQ(error.description, sendBacklogDescription(cap));
        EXPECT_FALSE(server->sendData("x"));
        settle();
        EXPECT_EQ(log.count(Kind::Error), 1);
        EXPECT_EQ(log.count(Kind::Closed), 0);
        EXPECT_EQ(server->state(), SocketState::Error);

        calling([&] { server->close(); });
        EXPECT_EQ(server->state(), SocketState::Closed);
    }
}

TYPED_TEST(SocketEndpointContract, ReadCapHoldsABurstToTheCap) {
    constexpr qint64 kCap = 64 * 1024;
    const QByteArray burst = pattern(1024 * 1024);
    for (const bool capFirst : {true, false}) {
        SCOPED_TRACE(capFirst ? "cap set before the connection" : "cap set on the connection");
        auto server = this->create();
        EventLog log(*server);
        if (capFirst) {
            server->setReadBufferCap(kCap);
        }
        auto peer = this->connectAccepted(*server);
        if (!capFirst) {
            server->setReadBufferCap(kCap);
        }
        const auto lastCount = [&] {
            const Recorded* data = log.last(Kind::Data);
            return data != nullptr ? data->value : 0;
        };

        this->world.send(peer, burst);
        ASSERT_TRUE(waitFor([&] { return lastCount() >= kCap; }));
        settle();  // an endpoint ignoring the cap would read on meanwhile
        EXPECT_EQ(lastCount(), kCap);

        QByteArray got;
        qsizetype largest = 0;
        EXPECT_TRUE(waitFor([&] {
            const QByteArray piece = calling([&] { return server->getData(); });
            largest = qMax(largest, piece.size());
            got += piece;
            return got.size() >= burst.size();
        }));
        EXPECT_LE(largest, kCap);
        EXPECT_TRUE(got == burst) << got.size();
    }
}

TYPED_TEST(SocketEndpointContract, ListenFailsOnABadOrTakenPort) {
    auto holder = this->create();
    const struct {
        const char* name;
        std::function<qint64()> port;
    } cases[] = {
        {"70000", [] { return 70000; }},
        {"65536", [] { return 65536; }},
        {"-1", [] { return -1; }},
        {"held by another program", [&] { return this->world.portInUse(); }},
        {"held by another endpoint",
         [&] {
             holder->setLocalPort(0);
             EXPECT_TRUE(holder->listen());
             return holder->localPort();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 port = c.port();
        auto endpoint = this->create();
        endpoint->setLocalPort(port);
        EXPECT_FALSE(calling([&] { return endpoint->listen(); }));
        EXPECT_EQ(endpoint->state(), SocketState::Closed);
        EXPECT_EQ(endpoint->localPort(), port);
    }
}

TYPED_TEST(SocketEndpointContract, ClientConnectsAndCarriesData) {
    auto client = this->create();
    EventLog log(*client);
    client->setRemoteHost(QStringLiteral("127.0.0.1"));
    client->setRemotePort(this->world.serverPort());
    calling([&] { client->connectToRemote(); });
    EXPECT_EQ(log.count(Kind::Connected), 0);

    auto peer = this->world.serverPeer(*client);
    this->world.completeConnect(*client);
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Connected) == 1; }));
    EXPECT_EQ(client->state(), SocketState::Connected);

    EXPECT_TRUE(client->sendData("NAME alice\r\n"));
    EXPECT_TRUE(waitFor([&] { return this->world.received(peer) == "NAME alice\r\n"; }));
    this->world.send(peer, "WELCOME\r\n");
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Data) > 0; }));
    EXPECT_EQ(client->getData(), "WELCOME\r\n");
    EXPECT_EQ(log.count(Kind::Error) + log.count(Kind::Closed), 0);
}

TYPED_TEST(SocketEndpointContract, ClientConnectFailureIsAnErrorEvent) {
    const struct {
        const char* name;
        qint64 port;
        bool reachesNetwork;
        int number;
        QString description;
    } cases[] = {
        {"refused", this->world.closedPort(), true, SocketErrorNumber::ConnectionRefused,
         QStringLiteral("接続が拒否されました")},
        {"port 70000", 70000, false, SocketErrorNumber::InvalidArgument,
         invalidPortDescription(70000)},
        {"port -1", -1, false, SocketErrorNumber::InvalidArgument, invalidPortDescription(-1)},
    };
    auto client = this->create();
    EventLog log(*client);
    client->setRemoteHost(QStringLiteral("127.0.0.1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->setRemotePort(c.port);
        const qsizetype before = log.count(Kind::Error);
        calling([&] { client->connectToRemote(); });
        if (c.reachesNetwork) {
            this->world.refuseConnect(*client);
        }
        ASSERT_TRUE(waitFor([&] { return log.count(Kind::Error) == before + 1; }));
        EXPECT_EQ(log.last(Kind::Error)->number, c.number);
        EXPECT_EQ(log.last(Kind::Error)->description, c.description);
        EXPECT_EQ(client->state(), SocketState::Error);
        settle();
        EXPECT_EQ(log.count(Kind::Error), before + 1);
        EXPECT_EQ(log.count(Kind::Connected), 0);
        calling([&] { client->close(); });
        EXPECT_EQ(client->state(), SocketState::Closed);
    }

    client->setRemotePort(this->world.serverPort());
    client->connectToRemote();
    this->world.serverPeer(*client);
    this->world.completeConnect(*client);
    EXPECT_TRUE(waitFor([&] { return log.count(Kind::Connected) == 1; })) << "reusable after";
}

TYPED_TEST(SocketEndpointContract, EventsWaitForTheRunningHandlerEvenAcrossANestedLoop) {
    auto first = this->create();
    auto second = this->create();
    EventLog firstLog(*first);
    EventLog secondLog(*second);
    auto firstPeer = this->connectAccepted(*first);
    auto secondPeer = this->connectAccepted(*second);
    bool inFirstHandler = false;
    firstLog.onData = [&](qint64) {
        inFirstHandler = true;
        this->world.send(secondPeer, "while busy\r\n");
        QTest::qWait(100);  // as a modal message box would
        inFirstHandler = false;
    };
    secondLog.onData = [&](qint64) { EXPECT_FALSE(inFirstHandler); };

    this->world.send(firstPeer, "go\r\n");
    ASSERT_TRUE(waitFor([&] { return secondLog.count(Kind::Data) == 1; }));
    EXPECT_EQ(second->getData(), "while busy\r\n");
}

TYPED_TEST(SocketEndpointContract, EndpointDestroyedInAHandlerGetsNoMoreEvents) {
    auto first = this->create();
    auto second = this->create();
    EventLog log(*first);
    auto firstPeer = this->connectAccepted(*first);
    auto secondPeer = this->connectAccepted(*second);
    log.onData = [&](qint64) {
        this->world.send(secondPeer, "more\r\n");
        second.reset();
    };

    this->world.send(secondPeer, "queued\r\n");
    this->world.send(firstPeer, "go\r\n");
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Data) > 0; }));
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(waitFor([&] { return this->world.disconnected(secondPeer); }));
    settle();
}

}  // namespace
}  // namespace voxen::test

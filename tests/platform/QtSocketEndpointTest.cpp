// What only the Qt endpoint has: real socket options, addresses and sockets left lingering.

#include "platform/QtSocketEndpoint.h"
#include "tests/platform/EventLog.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

class QtSocketEndpointTest : public ::testing::Test {
protected:
    // A raw peer connected to an endpoint the listener accepted it into.
    QTcpSocket* acceptPeer(SocketEndpoint& into) {
        if (listener->state() != SocketState::Listening) {
            listener->setLocalPort(0);
            EXPECT_TRUE(listener->listen());
        }
        bool accepted = false;
        listenerLog.onRequest = [&](RequestId request) { accepted = into.accept(request); };
        auto* peer = new QTcpSocket(&peers);
        peer->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(listener->localPort()));
        EXPECT_TRUE(waitFor([&] { return accepted; }));
        EXPECT_TRUE(waitFor([&] { return peer->state() == QAbstractSocket::ConnectedState; }));
        listenerLog.onRequest = nullptr;
        return peer;
    }

    static QtSocketEndpoint& qt(SocketEndpoint& endpoint) {
        return *qobject_cast<QtSocketEndpoint*>(&endpoint);
    }

    QObject peers;
    std::unique_ptr<QtSocketEndpointFactory> factory = std::make_unique<QtSocketEndpointFactory>();
    std::unique_ptr<SocketEndpoint> listener = factory->createEndpoint();
    EventLog listenerLog{*listener};
};

TEST_F(QtSocketEndpointTest, EveryConnectionHasNoDelaySet) {
    auto accepted = factory->createEndpoint();
    acceptPeer(*accepted);
    EXPECT_EQ(qt(*accepted).socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);

    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    auto client = factory->createEndpoint();
    EventLog log(*client);
    client->setRemoteHost(QStringLiteral("127.0.0.1"));
    client->setRemotePort(server.serverPort());
    client->connectToRemote();
    ASSERT_TRUE(waitFor([&] { return log.count(Kind::Connected) == 1; }));
    EXPECT_EQ(qt(*client).socketOption(QAbstractSocket::LowDelayOption).toInt(), 1);
}

TEST_F(QtSocketEndpointTest, AddressesAreIpv4Text) {
    EXPECT_EQ(QHostAddress(listener->localIP()).protocol(), QAbstractSocket::IPv4Protocol)
        << listener->localIP().toStdString();

    auto server = factory->createEndpoint();
    QTcpSocket* peer = acceptPeer(*server);
    EXPECT_EQ(server->remoteHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server->remotePort(), peer->localPort());
    EXPECT_EQ(server->localIP(), QStringLiteral("127.0.0.1"));
}

TEST_F(QtSocketEndpointTest, ClientResolvesAHostName) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    auto client = factory->createEndpoint();
    EventLog log(*client);
    client->setRemoteHost(QStringLiteral("localhost"));
    client->setRemotePort(server.serverPort());
    client->connectToRemote();
    EXPECT_THAT(client->state(),
                AnyOf(Eq(SocketState::ResolvingHost), Eq(SocketState::Connecting)));
    EXPECT_TRUE(waitFor([&] { return log.count(Kind::Connected) == 1; }));
    EXPECT_EQ(client->state(), SocketState::Connected);
}

TEST_F(QtSocketEndpointTest, ManyPeersConnectingAtOnceAreAllAnnounced) {
    // More than QTcpServer keeps pending by default.
    constexpr int kPeers = 40;
    listener->setLocalPort(0);
    ASSERT_TRUE(listener->listen());
    std::vector<std::unique_ptr<SocketEndpoint>> accepted;
    listenerLog.onRequest = [&](RequestId request) {
        auto endpoint = factory->createEndpoint();
        EXPECT_TRUE(endpoint->accept(request));
        EXPECT_TRUE(endpoint->sendData("welcome\r\n"));
        accepted.push_back(std::move(endpoint));
    };
    std::vector<QTcpSocket*> clients;
    for (int i = 0; i < kPeers; ++i) {
        clients.push_back(new QTcpSocket(&peers));
        clients.back()->connectToHost(QHostAddress::LocalHost,
                                      static_cast<quint16>(listener->localPort()));
    }
    EXPECT_TRUE(waitFor([&] {
        return std::all_of(clients.begin(), clients.end(),
                           [](QTcpSocket* peer) { return peer->bytesAvailable() == 9; });
    }));
    EXPECT_EQ(accepted.size(), static_cast<size_t>(kPeers));
}

// A peer that stopped reading holds a closed connection's last bytes back until the bound.
class LingeringSocketTest : public QtSocketEndpointTest {
protected:
    static constexpr qsizetype kBulk = 32 * 1024 * 1024;  // more than the kernel buffers hold

    void SetUp() override {
        server = factory->createEndpoint();
        peer = acceptPeer(*server);
        peer->setReadBufferSize(1);
        server->setWriteBacklogCap(0);
        ASSERT_TRUE(server->sendData(QByteArray(kBulk, 'x')));
        server->close();
    }

    // The peer reads on until the connection ends; the aborted rest never arrives.
    qsizetype readToTheEnd() {
        peer->setReadBufferSize(0);
        qsizetype received = 0;
        EXPECT_TRUE(waitFor([&] {
            received += peer->readAll().size();
            return peer->state() == QAbstractSocket::UnconnectedState;
        }));
        return received + peer->readAll().size();
    }

    std::unique_ptr<SocketEndpoint> server;
    QTcpSocket* peer = nullptr;
};

TEST_F(LingeringSocketTest, IsAbortedAfterTheBoundWhileTheEndpointIsReusedAtOnce) {
    EXPECT_EQ(server->state(), SocketState::Closed);
    EXPECT_EQ(factory->lingeringSocketCount(), 1);
    acceptPeer(*server);
    EXPECT_EQ(server->state(), SocketState::Connected);

    EXPECT_TRUE(waitFor([&] { return factory->lingeringSocketCount() == 0; }));
    EXPECT_LT(readToTheEnd(), kBulk);
}

TEST_F(LingeringSocketTest, EndsWhenTheFactoryAndEndpointsGoFirst) {
    server.reset();
    listener.reset();
    factory.reset();
    EXPECT_LT(readToTheEnd(), kBulk);
}

}  // namespace
}  // namespace voxen::test

// Outgoing connections from a chosen local address, so that several clients on one machine can
// appear as different hosts.

#include "platform/QtSocketEndpoint.h"
#include "platform/SocketErrorText.h"
#include "tests/platform/EventLog.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

namespace voxen::test {
namespace {

using Kind = Recorded::Kind;

constexpr int kWaitMs = 5000;

class QtSocketEndpointBindTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.listen(QHostAddress::AnyIPv4, 0)); }

    std::unique_ptr<SocketEndpoint> connectingClient(const QString& localAddress) {
        auto client = factory.createEndpoint();
        qobject_cast<QtSocketEndpoint*>(client.get())->setLocalAddress(localAddress);
        client->setRemoteHost(QStringLiteral("127.0.0.1"));
        client->setRemotePort(server.serverPort());
        return client;
    }

    QtSocketEndpointFactory factory;
    QTcpServer server;
};

TEST_F(QtSocketEndpointBindTest, TheConnectionLeavesFromTheChosenAddress) {
    for (const QString& address : {u"127.0.0.2"_qs, u"127.0.0.3"_qs}) {
        auto client = connectingClient(address);
        EventLog log(*client);
        client->connectToRemote();
        ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(Kind::Connected) == 1; }, kWaitMs))
            << address.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, kWaitMs));
        QTcpSocket* peer = server.nextPendingConnection();
        EXPECT_EQ(peer->peerAddress(), QHostAddress(address));
        EXPECT_EQ(client->localIP(), address);
        delete peer;
    }
}

TEST_F(QtSocketEndpointBindTest, AnAddressOfNoInterfaceIsAnErrorEvent) {
    auto client = connectingClient(QStringLiteral("192.0.2.1"));  // documentation range
    EventLog log(*client);
    client->connectToRemote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(Kind::Error) == 1; }, kWaitMs));
    EXPECT_EQ(log.last(Kind::Error)->number, SocketErrorNumber::AddressNotAvailable);
    EXPECT_EQ(log.last(Kind::Error)->description,
              socketErrorText(SocketErrorNumber::AddressNotAvailable));
    EXPECT_EQ(client->state(), SocketState::Error);
    client->close();
    EXPECT_EQ(client->state(), SocketState::Closed);
    EXPECT_FALSE(server.hasPendingConnections());
}

TEST_F(QtSocketEndpointBindTest, WithoutAnAddressTheSystemChooses) {
    auto client = connectingClient(QString());
    EventLog log(*client);
    client->connectToRemote();
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.count(Kind::Connected) == 1; }, kWaitMs));
    EXPECT_EQ(client->localIP(), QStringLiteral("127.0.0.1"));
}

}  // namespace
}  // namespace voxen::test

// The server going away while it sends: closed in the middle of a frame, reset, or killed in the
// middle of a burst. The client keeps what arrived whole, stays usable and connects again.
#include "client/connection/ClientConnection.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "tests/client/ChatE2EFixture.h"
#include "tests/client_fault/FaultClient.h"
#include "tests/client_fault/ScriptedServer.h"
#include "tests/fault/ChatMember.h"
#include "tests/support/Printers.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace voxen::testing {
namespace {

const QString kSendRefused = u"*** 接続エラーです。接続しなおしてください ***"_qs;
const QString kDisconnected = u"*** 切断しました ***"_qs;

QStringList nowSettings(quint16 port, const QString& name) {
    return {u">  Host: 127.0.0.1"_qs, u">  Port: "_qs + QString::number(port),
            u">  HandleName: "_qs + name};
}

// The lines of the view from the first one holding `from` on.
QStringList linesFrom(const QStringList& lines, const QString& from) {
    const qsizetype at = lines.indexOf(from);
    return at < 0 ? QStringList() : lines.mid(at);
}

TEST(ServerEnd, ClosedOrResetInTheMiddleOfAFrameLeavesTheWholeLinesAndAClientThatReconnects) {
    const struct {
        const char* what;
        bool reset;
    } cases[] = {{"orderly close", false}, {"reset", true}};
    const QByteArray dump =
        "\r\nmax;150\r\n\r\ncom;1;127.0.0.2;Taro\r\n\r\n12:00     Hanako > first\r\n"
        "\r\n12:00     Hanako > second\r\n\r\n12:00     Hanako > thi";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        FakeDesktopEdges desktop;
        ScriptedServer server;
        ASSERT_TRUE(server.listen());
        FaultClient client(dir.path(), desktop);
        client.type(server.connectLine(u"Taro"_qs));
        ASSERT_TRUE(waitUntil([&] { return server.received() == "com;127.0.0.2;Taro"; }))
            << server.received().toStdString();

        server.send(dump);
        if (c.reset) {
            // A reset may overtake what the client has not read yet.
            ASSERT_TRUE(waitUntil([&] { return client.shows(u"12:00     Hanako > second"_qs); }));
            server.reset();
        } else {
            server.closeAfterSending();
        }
        ASSERT_TRUE(waitUntil([&] { return client.state() != SocketState::Connected; }));
        QTest::qWait(50);  // anything still on its way would show now

        const QStringList shown = linesFrom(client.lines(), u"12:00     Hanako > first"_qs);
        ASSERT_GE(shown.size(), 2) << client.lines().join(u'\n');
        EXPECT_EQ(shown[1], u"12:00     Hanako > second"_qs);
        EXPECT_TRUE(client.lines().filter(u"thi"_qs).isEmpty()) << client.lines().join(u'\n');
        EXPECT_EQ(client.rows(), QStringList{u"1 Taro(127.0.0.2)"_qs});

        if (c.reset) {
            EXPECT_EQ(client.state(), SocketState::Closed);
            EXPECT_TRUE(
                shown.filter(QRegularExpression(u"^\\*\\*\\* Error\\(10054\\): .+ \\*\\*\\*$"_qs))
                    .size() == 1)
                << shown.join(u'\n');
        } else {
            EXPECT_EQ(client.state(), SocketState::Closing);
            client.type(u"anyone there?"_qs);
            EXPECT_EQ(linesFrom(client.lines(), kSendRefused),
                      QStringList{kSendRefused} + nowSettings(server.port(), u"Taro"_qs));
        }

        client.type(u"/disconnect"_qs);
        EXPECT_EQ(client.state(), SocketState::Closed);
        EXPECT_EQ(linesFrom(client.lines(), kDisconnected).value(0), kDisconnected);
        EXPECT_TRUE(client.rows().isEmpty());

        // The stored values take it back to the same server.
        client.type(u":"_qs);
        ASSERT_TRUE(waitUntil([&] {
            return server.connections() == 2 && server.received() == "com;127.0.0.2;Taro";
        })) << client.lines().join(u'\n');
        server.send("\r\ncom;1;127.0.0.2;Taro\r\n\r\n12:01     Hanako > welcome back\r\n");
        ASSERT_TRUE(waitUntil([&] { return client.shows(u"12:01     Hanako > welcome back"_qs); }));
        EXPECT_EQ(client.rows(), QStringList{u"1 Taro(127.0.0.2)"_qs});
        client.type(u"hello again"_qs);
        ASSERT_TRUE(waitUntil([&] { return server.received().endsWith("mes;hello again"); }))
            << server.received().toStdString();
    }
}

using ServerKilled = ChatE2EFixture;

// Each relayed line of the burst is "hh:mm  Sender > Sender#0000042".
TEST_F(ServerKilled, MidBurstTheClientKeepsAnUnbrokenRunOfWholeLinesAndConnectsToTheNextServer) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    taro.type(connectLine(u"Taro"_qs));
    ASSERT_TRUE(waitFor([&] { return taro.rows().size() == 1; })) << server->output();

    fault::ChatMember sender(pump, "127.0.0.1", "Sender");
    ASSERT_TRUE(sender.join(server->port()));
    sender.chat(2000, 15);
    const QRegularExpression burstLine(u"^\\d\\d:\\d\\d +Sender > Sender#(\\d{7})$"_qs);
    const auto burstLines = [&] { return taro.lines().filter(u"Sender#"_qs); };
    ASSERT_TRUE(waitFor([&] { return burstLines().size() >= 300; }));
    ASSERT_FALSE(sender.idle());
    ::kill(server->pid(), SIGKILL);
    ASSERT_TRUE(waitFor([&] { return taro.state() != SocketState::Connected; }));
    pump.runFor(50);
    QCoreApplication::processEvents();

    const QStringList burst = burstLines();
    ASSERT_LT(burst.size(), 2000 * 15) << "the kill came after the burst";
    for (qsizetype i = 0; i < burst.size(); ++i) {
        const QRegularExpressionMatch match = burstLine.match(burst[i]);
        ASSERT_TRUE(match.hasMatch()) << "line " << i << ": " << burst[i];
        ASSERT_EQ(match.captured(1).toInt(), i) << burst[i];
    }

    // A killed process's sockets are closed in order by the system.
    EXPECT_EQ(taro.state(), SocketState::Closing);
    taro.type(u"anyone there?"_qs);
    EXPECT_EQ(linesFrom(taro.lines(), kSendRefused).value(0), kSendRefused);
    taro.type(u"/disconnect"_qs);
    EXPECT_EQ(taro.state(), SocketState::Closed);

    ASSERT_NO_FATAL_FAILURE(startServer());
    taro.type(connectLine(u"Taro"_qs));
    ASSERT_TRUE(waitFor([&] { return taro.rows() == QStringList{u"1 Taro(127.0.0.2)"_qs}; }))
        << taro.lines().join(u'\n') << server->output();
    taro.type(u"back"_qs);
    ASSERT_TRUE(waitFor([&] { return taro.shows(QRegularExpression(u"Taro > back$"_qs)); }));
}

}  // namespace
}  // namespace voxen::testing

#include "tests/server/ServerFixture.h"

#include "server/relay/ServerNotices.h"

#include <QFile>

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;
using Frames = QList<QByteArray>;

class ConnectionTest : public ServerFixture {};

TEST_F(ConnectionTest, TheFirstRequestCreatesSlotOneFree) {
    start();
    FakeSocketEndpoint* a = connectClient();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(server.slotTable().loadedCount(), 1);
    EXPECT_EQ(rows, QStringList{u"1 ( Listen )"_s});
    EXPECT_EQ(server.slotTable().at(1).entry, "com;1; Listen ;");
    EXPECT_EQ(a->localPort(), listener().localPort());
    EXPECT_EQ(a->readBufferCap(), 311);
    EXPECT_TRUE(a->sent().isEmpty());
}

TEST_F(ConnectionTest, ClosedSlotsAreReusedLowestFirstAndClosingOnesSkipped) {
    start({.clientMax = 3});
    FakeSocketEndpoint* one = connectClient();
    FakeSocketEndpoint* two = connectClient();
    one->close();
    EXPECT_EQ(connectClient(), one);
    EXPECT_EQ(server.slotTable().loadedCount(), 2);

    two->setState(SocketState::Closing);
    one->setState(SocketState::Error);
    FakeSocketEndpoint* three = connectClient();
    EXPECT_NE(three, nullptr);
    EXPECT_NE(three, one);
    EXPECT_NE(three, two);
    EXPECT_EQ(server.slotTable().loadedCount(), 3);
}

TEST_F(ConnectionTest, ARequestBeyondClientMaxIsRefusedAndLogged) {
    start({.clientMax = 2, .clientMaxAsEntered = u"02"_s});
    connectClient();
    connectClient();
    watchdogTimer().stop();
    EXPECT_EQ(connectClient(), nullptr);
    EXPECT_EQ(endpoints.requestOutcome(lastRequest), RequestOutcome::Refused);
    EXPECT_EQ(log, QStringList{u"10:15 *** クライアント数の最大値は 02 です ***"_s});
    EXPECT_TRUE(watchdogTimer().isActive());
    EXPECT_EQ(server.slotTable().loadedCount(), 2);
}

TEST_F(ConnectionTest, EveryRequestResetsTheStatusLine) {
    start({.clientMax = 2});
    int resets = 0;
    QObject::connect(&server, &ChatServer::connectionRequested, [&] { ++resets; });
    for (int i = 0; i < 3; ++i) {
        connectClient();
    }
    EXPECT_EQ(resets, 3);
}

TEST_F(ConnectionTest, AnEndpointErrorIsLoggedOnScreenOnlyThenHandledAsAClose) {
    start({.errorLog = true});
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* hanako = registerClient("192.168.0.12", "Hanako");
    hanako->raiseError(10054);
    EXPECT_EQ(log, QStringList{u"10:15 *** Error(10054): 接続がリセットされました ***"_s});
    EXPECT_FALSE(QFile::exists(dir.filePath(u"2000.01.06.err"_s)));
    EXPECT_EQ(taro->sent(), (Frames{framed(u"syst;10:15 *** ソケット2を閉じました ***"_s),
                                    "\r\ncom;2; Listen ;\r\n"}));
    EXPECT_EQ(hanako->state(), SocketState::Closed);
    EXPECT_EQ(connectClient(), hanako);
}

TEST_F(ConnectionTest, AStalledReaderIsCutOffAndTheOthersLoseNothing) {
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* stalled = registerClient("192.168.0.12", "Stall");
    stalled->setPeerReading(false);
    stalled->setWriteBacklogCap(1000);
    int relayed = 0;
    while (stalled->state() == SocketState::Connected && relayed < 100) {
        taro->receive(QByteArray("mes;" + QByteArray(100, 'x')));
        ++relayed;
    }
    endpoints.flushEvents();
    EXPECT_EQ(stalled->state(), SocketState::Closed);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(
        log.front(),
        u"10:15 *** Error(10055): 送信待ちのデータが 1000 バイトを超えました（相手が受信していません） ***"_s);
    const Frames sent = taro->sent();
    ASSERT_EQ(sent.size(), relayed + 2);
    EXPECT_EQ(sent.mid(relayed), (Frames{framed(u"syst;10:15 *** ソケット2を閉じました ***"_s),
                                         "\r\ncom;2; Listen ;\r\n"}));
}

TEST_F(ConnectionTest, ListenerErrorsAreLoggedOnScreen) {
    start();
    listener().raiseError(10050);
    EXPECT_EQ(log, QStringList{u"10:15 *** Error(10050): ネットワークエラーが発生しました ***"_s});
}

TEST_F(ConnectionTest, ShutdownTellsEveryOpenConnectionAndClosesEverything) {
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* silent = connectClient();
    server.shutdown();
    const Frames notice{framed(u"syst;10:15 *** サーバが落とされました ***"_s)};
    EXPECT_EQ(taro->sent(), notice);
    EXPECT_EQ(silent->sent(), notice);
    for (FakeSocketEndpoint* e : endpoints.endpoints()) {
        EXPECT_EQ(e->state(), SocketState::Closed);
        EXPECT_EQ(e->localPort(), 0);
    }
    EXPECT_FALSE(watchdogTimer().isActive());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(ConnectionTest, ErrorFileGetsLoggedLinesWhenAskedFor) {
    start({.errorLog = true});
    FakeSocketEndpoint* bad = connectClient();
    bad->receive("bad");
    at(23, 59);
    connectClient()->receive("bad");
    QFile file(dir.filePath(u"2000.01.06.err"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              toShiftJis(QString(u"10:15 "_s + notices::unknownCommand(1) + u"\r\n" + u"23:59 "_s +
                                 notices::unknownCommand(1) + u"\r\n")));
}

TEST_F(ConnectionTest, NoErrorFileWithoutTheCheckBox) {
    start({.errorLog = false});
    connectClient()->receive("bad");
    EXPECT_EQ(log.size(), 1);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace voxen::testing

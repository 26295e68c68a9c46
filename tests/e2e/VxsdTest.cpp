#include "common/ShiftJis.h"
#include "tests/e2e/RawClient.h"
#include "tests/support/EventPump.h"
#include "tests/support/Printers.h"
#include "tests/support/VxsdServer.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;

QByteArray sjis(const QString& text) {
    return toShiftJis(text);
}

// Announce given, so that the harness adds nothing and the file is exactly this.
const QByteArray kQuickIni = "[Settings]\r\nPort=0\r\nConnection=500\r\nAnnounce=0\r\n";

class VxsdTest : public ::testing::Test {
protected:
    void startServer(const QByteArray& ini = kQuickIni) {
        server = std::make_unique<VxsdServer>(pump, ini);
        ASSERT_TRUE(server->start()) << server->output();
    }

    // Connects and registers, waiting for the end of the roster dump.
    void join(RawClient& client, const char* address, const char* name, int slot) {
        ASSERT_TRUE(client.connectTo(server->port()));
        client.send(QByteArray("com;") + address + ';' + name);
        ASSERT_TRUE(client.waitFor(QByteArray("\r\ncom;") + QByteArray::number(slot) + ';' +
                                   address + ';' + name + "\r\n"));
    }

    EventPump pump;
    std::unique_ptr<VxsdServer> server;
};

TEST_F(VxsdTest, AnnouncesItsAddressAndPort) {
    startServer();
    const QRegularExpression first(u"^Voxen - Server \\d+\\.\\d+\\.\\d+\\.\\d+:\\d+$"_s);
    EXPECT_TRUE(first.match(server->firstLine()).hasMatch()) << server->firstLine();
}

TEST_F(VxsdTest, WorkedExampleOverRealSockets) {
    startServer();
    RawClient a(pump);
    RawClient b(pump);
    join(a, "192.168.0.11", "Taro", 1);
    EXPECT_EQ(a.receivedWithoutStamps(),
              sjis(u"\r\nsyst;HH:MM *** ソケット1に割り当てました ***\r\n"_s) +
                  "\r\nmax;150\r\n\r\ncom;1;192.168.0.11;Taro\r\n");
    a.clear();

    join(b, "192.168.0.12", "Hanako", 2);
    const QByteArray assigned = sjis(u"\r\nsyst;HH:MM *** ソケット2に割り当てました ***\r\n"_s);
    ASSERT_TRUE(a.waitFor(sjis(u"ソケット2に割り当てました"_s)));
    EXPECT_EQ(a.receivedWithoutStamps(), "\r\ncom;2;192.168.0.12;Hanako\r\n" + assigned);
    EXPECT_EQ(b.receivedWithoutStamps(), assigned +
                                             "\r\nmax;150\r\n\r\ncom;1;192.168.0.11;Taro\r\n"
                                             "\r\ncom;2;192.168.0.12;Hanako\r\n");
    a.clear();
    b.clear();

    a.send("mes;Hello");
    ASSERT_TRUE(a.waitFor("Hello\r\n"));
    ASSERT_TRUE(b.waitFor("Hello\r\n"));
    EXPECT_EQ(a.receivedWithoutStamps(), "\r\nHH:MM     Taro > Hello\r\n");
    EXPECT_EQ(b.receivedWithoutStamps(), a.receivedWithoutStamps());
    a.clear();
    b.clear();

    b.send("pri;1;Hi Taro");
    ASSERT_TRUE(a.waitFor(">>> Taro\r\n"));
    ASSERT_TRUE(b.waitFor(">>> Taro\r\n"));
    EXPECT_EQ(a.receivedWithoutStamps(), "\r\npri;HH:MM   Hanako >>> Hi Taro >>> Taro\r\n");
    EXPECT_EQ(b.receivedWithoutStamps(), a.receivedWithoutStamps());
    b.clear();

    a.close();
    ASSERT_TRUE(b.waitFor("\r\ncom;1; Listen ;\r\n"));
    EXPECT_EQ(
        b.receivedWithoutStamps(),
        sjis(u"\r\nsyst;HH:MM *** ソケット1を閉じました ***\r\n"_s) + "\r\ncom;1; Listen ;\r\n");
}

TEST_F(VxsdTest, ARefusalClosesTheSenderAndIsPrinted) {
    startServer();
    RawClient taro(pump);
    join(taro, "192.168.0.11", "Taro", 1);
    RawClient intruder(pump);
    ASSERT_TRUE(intruder.connectTo(server->port()));
    intruder.send("com;192.168.0.11;Jiro");
    ASSERT_TRUE(intruder.waitForDisconnect());
    EXPECT_EQ(
        intruder.receivedWithoutStamps(),
        sjis(
            u"\r\nsyst;HH:MM *** ソケット1と同一のIPです ソケット2を強制的に閉じました ***\r\n"_s));
    EXPECT_TRUE(taro.waitFor("\r\ncom;2; Listen ;\r\n"));
    EXPECT_TRUE(server->waitForLines(
        u"*** ソケット1と同一のIPです ソケット2を強制的に閉じました ***"_s, 1, 5000));
}

TEST_F(VxsdTest, TheWatchdogClosesASilentConnection) {
    startServer();
    RawClient silent(pump);
    ASSERT_TRUE(silent.connectTo(server->port()));
    ASSERT_TRUE(silent.waitForDisconnect(5000));
    EXPECT_TRUE(server->waitForLines(
        u"*** 不正アクセス監視機能によって不正アクセスと思われるソケット1が強制的に閉じられました ***"_s,
        1, 5000));
}

TEST_F(VxsdTest, TerminationTellsEveryClientAndLeavesTheSettingsFileAlone) {
    startServer();
    RawClient a(pump);
    RawClient b(pump);
    join(a, "192.168.0.11", "Taro", 1);
    join(b, "192.168.0.12", "Hanako", 2);
    ASSERT_TRUE(a.waitFor(sjis(u"ソケット2に割り当てました"_s)));
    a.clear();
    b.clear();
    server->terminate();
    const QByteArray notice = sjis(u"\r\nsyst;HH:MM *** サーバが落とされました ***\r\n"_s);
    for (RawClient* client : {&a, &b}) {
        ASSERT_TRUE(client->waitForDisconnect());
        EXPECT_EQ(client->receivedWithoutStamps(), notice);
    }
    EXPECT_EQ(server->waitForExit(), 0);
    QFile ini(server->directory() + u"/Vxs.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), kQuickIni);
}

TEST_F(VxsdTest, InvalidSettingsExitWithStatusTwo) {
    VxsdServer invalid(pump, "[Settings]\r\nPort=0\r\nClientMax=21\r\n");
    EXPECT_FALSE(invalid.start());
    EXPECT_EQ(invalid.waitForExit(), 2);
    EXPECT_EQ(QString::fromUtf8(invalid.standardError()),
              u"設定値が不正です。\n設定できる数値の範囲を確認してください。\n"_s);
}

TEST_F(VxsdTest, APortInUseExitsWithStatusThree) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, 0));
    VxsdServer busy(pump, "[Settings]\r\nPort=" + QByteArray::number(holder.serverPort()) + "\r\n");
    EXPECT_FALSE(busy.start());
    EXPECT_EQ(busy.waitForExit(), 3);
    EXPECT_EQ(QString::fromUtf8(busy.standardError()), u"ポートが使用中です\n"_s);
}

}  // namespace
}  // namespace voxen::testing

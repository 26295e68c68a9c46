#include "tests/server/ServerFixture.h"

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;
using Frames = QList<QByteArray>;

class DeliveryTest : public ServerFixture {
protected:
    void SetUp() override {
        start();
        taro = registerClient("192.168.0.11", "Taro");
        hanako = registerClient("192.168.0.12", "Hanako");
        jiro = registerClient("192.168.0.13", "Jiro");
    }

    FakeSocketEndpoint* taro = nullptr;
    FakeSocketEndpoint* hanako = nullptr;
    FakeSocketEndpoint* jiro = nullptr;
};

TEST_F(DeliveryTest, BroadcastSkipsTheLeftOutClosedAndErrorSlots) {
    taro->setState(SocketState::Closed);
    server.delivery().broadcast("x", 2);
    EXPECT_TRUE(hanako->sent().isEmpty());
    EXPECT_EQ(jiro->sent(), Frames{"x"});

    hanako->setState(SocketState::Error);
    jiro->clearSent();
    server.delivery().broadcast("y");
    EXPECT_TRUE(hanako->sent().isEmpty());
    EXPECT_EQ(jiro->sent(), Frames{"y"});
}

TEST_F(DeliveryTest, MultiLineMessagesGoOutLineByLineWithEmptyLinesKept) {
    taro->receive("mes;line1\r\nline2\r\n");
    EXPECT_EQ(hanako->sent(),
              (Frames{"\r\n10:15     Taro > line1\r\n", "\r\n10:15     Taro > line2\r\n",
                      "\r\n10:15     Taro > \r\n"}));
    EXPECT_EQ(taro->sent(), hanako->sent());
}

TEST_F(DeliveryTest, NoLoneLineBreakReachesAClient) {
    taro->receive("mes;a\rb\nc\r\nd\n\re");
    EXPECT_EQ(hanako->sent(),
              (Frames{"\r\n10:15     Taro > a b c\r\n", "\r\n10:15     Taro > d  e\r\n"}));
    taro->receive("pri;2;x\ry");
    EXPECT_EQ(hanako->sent().back(), "\r\npri;10:15     Taro >>> x y >>> Hanako\r\n");
}

TEST_F(DeliveryTest, PrivateLinesReachTheReceiverAndTheSenderOnly) {
    hanako->receive("pri;3;a\r\nb");
    const Frames lines{"\r\npri;10:15   Hanako >>> a >>> Jiro\r\n",
                       "\r\npri;10:15   Hanako >>> b >>> Jiro\r\n"};
    EXPECT_EQ(jiro->sent(), lines);
    EXPECT_EQ(hanako->sent(), lines);
    EXPECT_TRUE(taro->sent().isEmpty());
}

TEST_F(DeliveryTest, AReceiverMayHaveLeadingZeros) {
    taro->receive("pri;0000000000002;hi");
    EXPECT_EQ(hanako->sent(), Frames{"\r\npri;10:15     Taro >>> hi >>> Hanako\r\n"});
}

TEST_F(DeliveryTest, PrivateToOneselfArrivesOnce) {
    hanako->receive("pri;2;me");
    EXPECT_EQ(hanako->sent(), Frames{"\r\npri;10:15   Hanako >>> me >>> Hanako\r\n"});
}

TEST_F(DeliveryTest, PrivateToAFreeClosedSlotReachesOnlyTheSender) {
    jiro->peerCloses();
    clearAllSent();
    taro->receive("pri;3;anyone?");
    EXPECT_EQ(taro->sent(), Frames{"\r\npri;10:15     Taro >>> anyone? >>> \r\n"});
    EXPECT_TRUE(jiro->sent().isEmpty());
}

TEST_F(DeliveryTest, AnUnregisteredConnectionIsRelayedUnderBlanksAndReceivesBroadcasts) {
    FakeSocketEndpoint* silent = connectClient();
    ASSERT_NE(silent, nullptr);
    silent->receive("mes;who?");
    const Frames line{"\r\n10:15          > who?\r\n"};
    EXPECT_EQ(taro->sent(), line);
    EXPECT_EQ(silent->sent(), line);

    FakeSocketEndpoint* late = connectClient();
    late->receive("com;192.168.0.15;Late");
    EXPECT_EQ(silent->sent().at(1), "\r\ncom;5;192.168.0.15;Late\r\n");
}

TEST_F(DeliveryTest, RosterDumpListsEverySlotWithFreeOnesInPlace) {
    hanako->peerCloses();
    FakeSocketEndpoint* fourth = connectClient();  // reuses slot 2, not registered yet
    FakeSocketEndpoint* fifth = connectClient();
    ASSERT_EQ(fourth, hanako);
    fifth->clearSent();
    fifth->receive("com;192.168.0.14;Shiro");
    EXPECT_EQ(
        fifth->sent().mid(1),
        (Frames{"\r\nmax;150\r\n", "\r\ncom;1;192.168.0.11;Taro\r\n", "\r\ncom;2; Listen ;\r\n",
                "\r\ncom;3;192.168.0.13;Jiro\r\n", "\r\ncom;4;192.168.0.14;Shiro\r\n"}));
}

TEST_F(DeliveryTest, HandleNamesAreRightAlignedInEightBytes) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"Hanako8b", u"Hanako8b"},
        {u"あいう", u"  あいう"},
        {u"ｱｲｳ", u"     ｱｲｳ"},
        {u"TenBytesXX", u"TenBytesXX"},
    };
    int address = 20;
    for (const auto& [name, padded] : cases) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        FakeSocketEndpoint* client = connectClient();
        client->receive(toShiftJis(QString(u"com;10.0.0." + QString::number(++address) + u';' +
                                           QString::fromUtf16(name))));
        client->clearSent();
        client->receive("mes;hi");
        EXPECT_EQ(client->sent(),
                  Frames{framed(u"10:15 "_s + QString::fromUtf16(padded) + u" > hi"_s)});
    }
}

TEST_F(DeliveryTest, BytesThatAreNotShiftJisAreRelayedUnchanged) {
    taro->receive(QByteArray("mes;\x81\xff\x82", 7));
    EXPECT_EQ(hanako->sent(), Frames{QByteArray("\r\n10:15     Taro > \x81\xff\x82\r\n", 24)});
}

}  // namespace
}  // namespace voxen::testing

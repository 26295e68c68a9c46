#include "tests/server/ServerFixture.h"

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;
using Frames = QList<QByteArray>;

class ForcedDisconnectTest : public ServerFixture {};

struct Victim {
    const char* label;
    const char* address;  // null: the connection never registers
    const char* name;
    bool illegalAccess;
    bool inTable = false;  // registered in the slot table, as no client can register it
};

// Whether the slot registered decides the notice, not what its row happens to read.
TEST_F(ForcedDisconnectTest, OnlyASlotThatNeverRegisteredIsCalledAnIllegalAccess) {
    const Victim cases[] = {
        {"registered", "192.168.0.12", "Hanako", false},
        {"name is the free row's text", "192.168.0.13", "( Listen )", false},
        {"name ends in it", "192.168.0.14", "x ( Listen )", false},
        {"address holds it", " ( Listen )", "Jiro", false, true},
        {"never registered", nullptr, nullptr, true},
    };
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    for (const Victim& c : cases) {
        SCOPED_TRACE(c.label);
        // Slot 2 each time: a forced disconnect leaves it closed for the next connection.
        FakeSocketEndpoint* victim =
            c.address == nullptr || c.inTable ? connectClient() : registerClient(c.address, c.name);
        if (c.inTable) {
            server.slotTable().registerSlot(2, c.address, c.name);
        }
        ASSERT_EQ(victim, endpoints.endpoints().at(2));
        clearAllSent();
        log.clear();

        EXPECT_EQ(server.forceDisconnect(2), ChatServer::ForcedDisconnect::Closed);
        const QString line =
            c.illegalAccess
                ? u"10:15 *** サーバ管理機能によって不正アクセスと思われるソケット2"
                  u"が強制的に閉じられました ***"_s
                : u"10:15 *** サーバ管理機能によってソケット2が強制的に閉じられました ***"_s;
        EXPECT_EQ(taro->sent(), (Frames{"\r\ncom;2; Listen ;\r\n", framed(u"syst;"_s + line)}));
        EXPECT_EQ(log, QStringList{line});
        EXPECT_EQ(victim->state(), SocketState::Closed);
        EXPECT_EQ(victim->localPort(), 0);
        EXPECT_EQ(rows.at(1), u"2 ( Listen )"_s);
    }
}

TEST_F(ForcedDisconnectTest, AnAlreadyClosedSlotIsOnlyReset) {
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* gone = registerClient("192.168.0.12", "Hanako");
    gone->close();  // dropped before the server heard of it
    clearAllSent();
    EXPECT_EQ(server.forceDisconnect(2), ChatServer::ForcedDisconnect::AlreadyClosed);
    EXPECT_TRUE(taro->sent().isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(rows.at(1), u"2 ( Listen )"_s);
}

TEST_F(ForcedDisconnectTest, SlotStateNamesTheListenerAsSlotZero) {
    start();
    EXPECT_EQ(server.loadedSlotCount(), 0);
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    connectClient();
    EXPECT_EQ(server.loadedSlotCount(), 2);
    taro->setState(SocketState::Error);
    EXPECT_EQ(server.slotState(0), SocketState::Listening);
    EXPECT_EQ(server.slotState(1), SocketState::Error);
    EXPECT_EQ(server.slotState(2), SocketState::Connected);
}

}  // namespace
}  // namespace voxen::testing

#include "tests/server/ServerFixture.h"

#include "server/relay/ServerNotices.h"

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;
using Frames = QList<QByteArray>;

class WatchdogTest : public ServerFixture {
protected:
    Frames watchdogClosing(int slot) {
        return {framed(u"syst;10:15 "_s + notices::watchdogClosed(slot)),
                "\r\ncom;" + QByteArray::number(slot) + "; Listen ;\r\n"};
    }
};

TEST_F(WatchdogTest, EveryRequestArmsTheTimerForTheConnectionWait) {
    start({.connectionMs = 900, .observeMinutes = 5});
    EXPECT_FALSE(watchdogTimer().isActive());
    connectClient();
    EXPECT_TRUE(watchdogTimer().isActive());
    EXPECT_EQ(watchdogTimer().interval(), 900);
    EXPECT_EQ(server.config().observeMinutes, 5);
}

TEST_F(WatchdogTest, FirstSweepClosesSilentConnectionsAndSparesRegisteredOnes) {
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* silent = connectClient();
    taro->clearSent();
    ASSERT_TRUE(watchdogTimer().fire());
    EXPECT_EQ(silent->state(), SocketState::Closed);
    EXPECT_EQ(taro->state(), SocketState::Connected);
    EXPECT_EQ(taro->sent(), watchdogClosing(2));
    EXPECT_EQ(log, QStringList{u"10:15 "_s + notices::watchdogClosed(2)});
    EXPECT_EQ(rows.at(1), u"2 ( Listen )"_s);
}

TEST_F(WatchdogTest, PeriodicSweepsComeEveryObserveMinutes) {
    start({.observeMinutes = 3});
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* hanako = registerClient("192.168.0.12", "Hanako");
    ASSERT_TRUE(watchdogTimer().fire());  // the sweep after the request
    EXPECT_EQ(watchdogTimer().interval(), Watchdog::kMinuteMs);

    // A registered participant whose connection broke without an event is freed by a sweep.
    hanako->setState(SocketState::Error);
    for (int minute = 1; minute <= 6; ++minute) {
        SCOPED_TRACE(minute);
        taro->clearSent();
        ASSERT_TRUE(watchdogTimer().fire());
        const bool sweep = minute % 3 == 0;
        EXPECT_EQ(taro->sent(), sweep ? Frames{"\r\ncom;2; Listen ;\r\n"} : Frames{});
        if (sweep) {
            hanako->setState(SocketState::Error);
            server.slotTable().registerSlot(2, "192.168.0.12", "Hanako");
        }
    }
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(WatchdogTest, WithTheObserveFlagClearOnlyTheFirstSweepRuns) {
    start({.observeFlag = false});
    connectClient();
    ASSERT_TRUE(watchdogTimer().fire());
    EXPECT_FALSE(watchdogTimer().isActive());
    EXPECT_FALSE(watchdogTimer().fire());
}

TEST_F(WatchdogTest, ARequestRestartsTheCycle) {
    start({.connectionMs = 1200, .observeMinutes = 3});
    registerClient("192.168.0.11", "Taro");
    ASSERT_TRUE(watchdogTimer().fire());
    ASSERT_TRUE(watchdogTimer().fire());  // one minute
    FakeSocketEndpoint* silent = connectClient();
    EXPECT_EQ(watchdogTimer().interval(), 1200);
    ASSERT_TRUE(watchdogTimer().fire());
    EXPECT_EQ(silent->state(), SocketState::Closed);
}

TEST_F(WatchdogTest, SilentConnectionsCloseOnTheirOwnDeadlineWhileRequestsKeepComing) {
    start({.clientMax = 3});
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* silent = connectClient();
    FakeTimer* deadline = &deadlineTimer(2);
    ASSERT_TRUE(deadline->isActive());
    EXPECT_EQ(deadline->interval(), 1200);
    for (int i = 0; i < 5; ++i) {
        connectClient();  // refused or not, each request re-arms the watchdog
    }
    taro->clearSent();
    log.clear();
    ASSERT_TRUE(deadline->fire());
    EXPECT_EQ(silent->state(), SocketState::Closed);
    EXPECT_EQ(log, QStringList{u"10:15 "_s + notices::watchdogClosed(2)});
    EXPECT_EQ(taro->sent().mid(0, 2), watchdogClosing(2));
    EXPECT_FALSE(deadline->isActive());
}

TEST_F(WatchdogTest, ADeadlineSparesAConnectionThatRegistered) {
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    FakeTimer* deadline = &deadlineTimer(1);
    ASSERT_TRUE(deadline->fire());
    EXPECT_EQ(taro->state(), SocketState::Connected);
    EXPECT_TRUE(log.isEmpty());
}

}  // namespace
}  // namespace voxen::testing

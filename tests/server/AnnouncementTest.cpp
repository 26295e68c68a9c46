#include "tests/server/ServerFixture.h"

#include "server/ServerStart.h"
#include "server/relay/ServerNotices.h"

#include <QSysInfo>

#include <functional>
#include <memory>
#include <optional>

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;

TxtRecord txt(const char* users, const char* max, const char* strMax) {
    return {{"txtvers", "1"}, {"users", users}, {"max", max}, {"strmax", strMax}};
}

class AnnouncementTest : public ServerFixture {
protected:
    int publishedUsers() const {
        return lan::readServiceTxt(announcer.lastAnnouncement()->txt).value().users;
    }
    // Lets the second after the last update pass, so that the next change goes out at once.
    void quietSecondPasses() {
        // A second with a change to tell, then one without.
        for (int second = 0; second < 2 && announcementTimer().fire(); ++second) {
        }
        ASSERT_FALSE(announcementTimer().isActive());
    }
};

TEST_F(AnnouncementTest, AStartAnnouncesTheListeningServerOnlyWhenItListensAndMaySay) {
    struct Case {
        const char* label;
        SettingsTexts texts;
        bool announce;
        bool portTaken;
        std::optional<ServiceAnnouncement> announced;
    };
    const SettingsTexts typed{u"1103"_s, u"1200"_s, u"3"_s, u"07"_s, u"300"_s};
    const QString name = u"Voxen - Server on "_s + QSysInfo::machineHostName();
    const Case cases[] = {
        {"started", typed, true, false,
         ServiceAnnouncement{u"_voxen._tcp"_s, name, 1103, txt("0", "7", "300")}},
        {"Announce=0", typed, false, false, std::nullopt},
        {"port in use", typed, true, true, std::nullopt},
        {"invalid settings",
         {u"1103"_s, u"1200"_s, u"3"_s, u"1"_s, u"300"_s},
         true,
         false,
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeSocketEndpointFactory fresh;
        FakeTimerFactory freshTimers;
        FakeServiceAnnouncer freshAnnouncer;
        ChatServer s(fresh, freshTimers, clock, freshAnnouncer, dir.path());
        fresh.setPortInUse(1103, c.portTaken);
        startFromSettings(s, {c.texts, true, false, c.announce});
        EXPECT_EQ(freshAnnouncer.lastAnnouncement(), c.announced);
        EXPECT_EQ(freshAnnouncer.announceCount(), c.announced ? 1 : 0);
    }
}

TEST_F(AnnouncementTest, APortTheSystemAssignedIsTheOneAnnounced) {
    start();
    ASSERT_EQ(endpoints.listenedPorts().size(), 1);
    EXPECT_EQ(announcer.lastAnnouncement()->port, endpoints.listenedPorts().front());
}

TEST_F(AnnouncementTest, UsersGoOutAtMostOnceASecondAndOnlyWhenTheCountMoved) {
    start();
    EXPECT_EQ(announcementTimer().interval(), 1000);
    // The start itself is an update: a registration within its second waits for its end.
    registerClient("192.168.0.11", "Taro");
    EXPECT_EQ(announcer.announceCount(), 1);
    ASSERT_TRUE(announcementTimer().fire());
    EXPECT_EQ(announcer.announceCount(), 2);
    EXPECT_EQ(publishedUsers(), 1);

    // A second without a change ends the quiet; the next change goes out at once.
    ASSERT_TRUE(announcementTimer().fire());
    EXPECT_FALSE(announcementTimer().isActive());
    FakeSocketEndpoint* hanako = registerClient("192.168.0.12", "Hanako");
    EXPECT_EQ(announcer.announceCount(), 3);
    EXPECT_EQ(publishedUsers(), 2);

    // A burst within that second is one update at its end.
    registerClient("192.168.0.13", "Jiro");
    registerClient("192.168.0.14", "Saburo");
    hanako->peerCloses();
    EXPECT_EQ(announcer.announceCount(), 3);
    ASSERT_TRUE(announcementTimer().fire());
    EXPECT_EQ(announcer.announceCount(), 4);
    EXPECT_EQ(publishedUsers(), 3);

    // Back where it was by the end of the second: nothing to tell.
    FakeSocketEndpoint* shiro = registerClient("192.168.0.15", "Shiro");
    shiro->peerCloses();
    ASSERT_TRUE(announcementTimer().fire());
    EXPECT_EQ(announcer.announceCount(), 4);
    EXPECT_FALSE(announcementTimer().isActive());

    // A connection that never registers is no participant.
    connectClient();
    EXPECT_EQ(announcer.announceCount(), 4);
    EXPECT_TRUE(announcer.isAnnounced());
}

class DepartureTest;

// Every way a registered slot ends.
struct Departure {
    const char* label;
    std::function<void(DepartureTest&, FakeSocketEndpoint&)> leave;
};

void PrintTo(const Departure& departure, std::ostream* out) {
    *out << departure.label;
}

class DepartureTest : public AnnouncementTest, public ::testing::WithParamInterface<Departure> {
public:
    ChatServer& chatServer() { return server; }
    FakeTimer& watchdog() { return watchdogTimer(); }
};

TEST_P(DepartureTest, LowersUsersAtOnceOutsideTheQuietSecond) {
    start();
    FakeSocketEndpoint* taro = registerClient("192.168.0.11", "Taro");
    registerClient("192.168.0.12", "Hanako");
    quietSecondPasses();
    ASSERT_EQ(publishedUsers(), 2);
    const int before = announcer.announceCount();

    GetParam().leave(*this, *taro);
    endpoints.flushEvents();
    EXPECT_FALSE(server.slotTable().at(1).registered);
    EXPECT_EQ(announcer.announceCount(), before + 1);
    EXPECT_EQ(publishedUsers(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DepartureTest,
    ::testing::Values(
        Departure{"PeerCloses", [](DepartureTest&, FakeSocketEndpoint& e) { e.peerCloses(); }},
        Departure{"PeerResets", [](DepartureTest&, FakeSocketEndpoint& e) { e.peerResets(); }},
        Departure{"EndpointError",
                  [](DepartureTest&, FakeSocketEndpoint& e) { e.raiseError(10053); }},
        Departure{
            "ForcedDisconnect",
            [](DepartureTest& test, FakeSocketEndpoint&) { test.chatServer().forceDisconnect(1); }},
        Departure{"RefusedMessage",
                  [](DepartureTest&, FakeSocketEndpoint& e) { e.receive("hello"); }},
        Departure{"WatchdogSweepOfABrokenConnection",
                  [](DepartureTest& test, FakeSocketEndpoint& e) {
                      // Broken without an event: only the sweep frees the slot.
                      e.setState(SocketState::Error);
                      ASSERT_TRUE(test.watchdog().fire());
                  }}),
    [](const ::testing::TestParamInfo<Departure>& p) { return std::string(p.param.label); });

// Stands in for the daemon and notes what the participant had been sent when it was withdrawn.
class WithdrawWitness final : public ServiceAnnouncer {
public:
    void announce(const ServiceAnnouncement&) override { ++announced; }
    void withdraw() override { onWithdraw(); }

    int announced = 0;
    std::function<void()> onWithdraw;
};

TEST_F(AnnouncementTest, TheShutdownWithdrawsBeforeTheNoticeGoesOut) {
    WithdrawWitness witness;
    FakeSocketEndpointFactory fresh;
    FakeTimerFactory freshTimers;
    ChatServer s(fresh, freshTimers, clock, witness, dir.path());
    ASSERT_TRUE(s.start({}, 0));
    FakeSocketEndpoint* taro = fresh.acceptedBy(fresh.endpoints().front()->peerConnects());
    ASSERT_NE(taro, nullptr);
    taro->receive("com;192.168.0.11;Taro");
    taro->clearSent();
    std::optional<QList<QByteArray>> sentWhenWithdrawn;
    witness.onWithdraw = [&] { sentWhenWithdrawn = taro->sent(); };

    s.shutdown();
    ASSERT_TRUE(sentWhenWithdrawn.has_value());
    EXPECT_TRUE(sentWhenWithdrawn->isEmpty());
    EXPECT_EQ(taro->sent(), QList<QByteArray>{framed(u"syst;10:15 "_s + notices::serverDown())});
}

TEST_F(AnnouncementTest, NothingIsToldAfterTheShutdown) {
    start();
    registerClient("192.168.0.11", "Taro");
    const int before = announcer.announceCount();
    server.shutdown();
    EXPECT_FALSE(announcer.isAnnounced());
    EXPECT_EQ(announcer.withdrawCount(), 1);
    EXPECT_FALSE(announcementTimer().fire());
    EXPECT_EQ(announcer.announceCount(), before);
}

TEST_F(AnnouncementTest, AServerThatEndsWithdrawsWhatItAnnouncedOnce) {
    struct Case {
        const char* label;
        bool announce;
        bool portTaken;
        bool shutDown;
        int withdrawals;
    };
    const Case cases[] = {
        {"announced, then destroyed", true, false, false, 1},
        {"shut down, then destroyed", true, false, true, 1},
        {"failed start", true, true, false, 0},
        {"Announce=0", false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeSocketEndpointFactory fresh;
        FakeTimerFactory freshTimers;
        FakeServiceAnnouncer freshAnnouncer;
        fresh.setPortInUse(1103, c.portTaken);
        {
            ChatServer s(fresh, freshTimers, clock, freshAnnouncer, dir.path());
            s.start({.announce = c.announce}, 1103);
            if (c.shutDown) {
                s.shutdown();
            }
        }
        EXPECT_EQ(freshAnnouncer.withdrawCount(), c.withdrawals);
        EXPECT_FALSE(freshAnnouncer.isAnnounced());
    }
}

}  // namespace
}  // namespace voxen::testing

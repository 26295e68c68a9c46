#include "platform/discovery/AvahiServiceAnnouncer.h"
#include "platform/discovery/AvahiServiceBrowser.h"
#include "tests/platform/discovery/AvahiTools.h"
#include "tests/support/Printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <functional>
#include <vector>

// The announcer and the browser against a real avahi-daemon: each suite runs in a sandbox of its
// own (tests/support/avahi_sandbox.py), AvahiAbsentTest where the daemon or the bus is missing.
namespace voxen {
namespace {

using avahi_tools::browse;
using avahi_tools::findBrowsed;
using avahi_tools::Publisher;
using avahi_tools::sortedTxt;
using ::testing::IsEmpty;

const QString kType = QStringLiteral("_voxen._tcp");
// Bounds every wait for the daemon and the network: the daemon probes a name for about a second.
constexpr int kBoundMs = 15000;
// Within this a missing daemon is to be told: a call left to D-Bus's own timeout takes 25 s.
constexpr int kPromptMs = 5000;

ServiceAnnouncement announcement(const QString& name, quint16 port, int users) {
    return {
        kType,
        name,
        port,
        {{"txtvers", "1"}, {"users", QByteArray::number(users)}, {"max", "10"}, {"strmax", "150"}}};
}

// What a browser raised, in order.
struct BrowserLog {
    explicit BrowserLog(ServiceBrowser& browser) {
        QObject::connect(&browser, &ServiceBrowser::serviceFound, &browser,
                         [this](const FoundService& service) { found.push_back(service); });
        QObject::connect(&browser, &ServiceBrowser::serviceLost, &browser,
                         [this](const QString& id) { lost.push_back(id); });
    }

    std::vector<FoundService> foundNamed(const QString& name) const {
        std::vector<FoundService> named;
        for (const FoundService& service : found) {
            if (service.name == name) {
                named.push_back(service);
            }
        }
        return named;
    }
    bool waitFound(const QString& name, size_t times = 1) const {
        return QTest::qWaitFor([&] { return foundNamed(name).size() >= times; }, kBoundMs);
    }
    bool waitLost(const QString& id) const {
        return QTest::qWaitFor(
            [&] { return std::find(lost.begin(), lost.end(), id) != lost.end(); }, kBoundMs);
    }

    std::vector<FoundService> found;
    std::vector<QString> lost;
};

// avahi-browse's entry of the name once it shows one that is wanted; nullopt when none comes.
std::optional<avahi_tools::Browsed> waitBrowsed(
    const QString& name, const std::function<bool(const avahi_tools::Browsed&)>& wanted =
                             [](const auto&) { return true; }) {
    std::optional<avahi_tools::Browsed> entry;
    const bool seen = QTest::qWaitFor(
        [&] {
            const auto all = browse(kType);
            entry = all ? findBrowsed(*all, name) : std::nullopt;
            return entry && wanted(*entry);
        },
        kBoundMs);
    return seen ? entry : std::nullopt;
}

// True once avahi-browse no longer shows the name.
bool waitUnbrowsed(const QString& name) {
    return QTest::qWaitFor(
        [&] {
            const auto all = browse(kType);
            return all && !findBrowsed(*all, name);
        },
        kBoundMs);
}

// Every warning given while a case runs fails it: a missed D-Bus subscription shows as one.
class AvahiTest : public ::testing::Test {
protected:
    void SetUp() override {
        s_warnings.clear();
        s_previous = qInstallMessageHandler(&AvahiTest::record);
    }
    void TearDown() override {
        qInstallMessageHandler(s_previous);
        EXPECT_TRUE(s_warnings.isEmpty()) << s_warnings.join(u'\n');
    }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            s_warnings.append(text);
        }
        s_previous(type, context, text);
    }

    static inline QStringList s_warnings;
    static inline QtMessageHandler s_previous = nullptr;
};

using AvahiAnnouncerTest = AvahiTest;
using AvahiBrowserTest = AvahiTest;
using AvahiRestartTest = AvahiTest;
using AvahiAbsentTest = AvahiTest;

TEST_F(AvahiAnnouncerTest, PublishesItsPortAndTxtForOthersToSee) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    QSignalSpy unavailable(&announcer, &ServiceAnnouncer::unavailable);

    const ServiceAnnouncement published = announcement(QStringLiteral("Announced"), 4567, 0);
    announcer.announce(published);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));
    EXPECT_EQ(established.at(0).at(0).toString(), QStringLiteral("Announced"));
    const auto seen = waitBrowsed(QStringLiteral("Announced"));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(seen->port, 4567);
    EXPECT_EQ(sortedTxt(seen->txt), sortedTxt(published.txt));
    EXPECT_TRUE(unavailable.isEmpty());
}

TEST_F(AvahiAnnouncerTest, TheSameServiceAgainOnlyReplacesItsTxt) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    announcer.announce(announcement(QStringLiteral("Updated"), 4567, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));

    const ServiceAnnouncement later = announcement(QStringLiteral("Updated"), 4567, 3);
    announcer.announce(later);

    EXPECT_TRUE(waitBrowsed(QStringLiteral("Updated"), [&](const avahi_tools::Browsed& seen) {
                    return sortedTxt(seen.txt) == sortedTxt(later.txt);
                }).has_value());
    // Published again, it would have been established a second time before the new record shows.
    EXPECT_EQ(established.size(), 1);
}

TEST_F(AvahiAnnouncerTest, WithdrawnWhenWithdrawReturnsAndAnnouncedAnewAfter) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    announcer.announce(announcement(QStringLiteral("Withdrawn"), 4567, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));
    ASSERT_TRUE(waitBrowsed(QStringLiteral("Withdrawn")).has_value());

    announcer.withdraw();

    const auto afterWithdraw = browse(kType);
    ASSERT_TRUE(afterWithdraw.has_value());
    EXPECT_FALSE(findBrowsed(*afterWithdraw, QStringLiteral("Withdrawn")).has_value());

    announcer.announce(announcement(QStringLiteral("Withdrawn"), 4567, 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return established.size() == 2; }, kBoundMs));
    EXPECT_TRUE(waitBrowsed(QStringLiteral("Withdrawn")).has_value());
}

TEST_F(AvahiAnnouncerTest, ANameTakenGetsTheDaemonsAlternative) {
    Publisher first(QStringLiteral("Taken"), kType, 4999, {});
    ASSERT_TRUE(first.waitEstablished());
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    QSignalSpy unavailable(&announcer, &ServiceAnnouncer::unavailable);

    announcer.announce(announcement(QStringLiteral("Taken"), 4567, 0));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));
    EXPECT_EQ(established.at(0).at(0).toString(), QStringLiteral("Taken #2"));
    const auto seen = waitBrowsed(QStringLiteral("Taken #2"));
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->port, 4567);
    EXPECT_TRUE(unavailable.isEmpty());
}

TEST_F(AvahiBrowserTest, FindsAPublishedServiceAndLosesItWhenItGoes) {
    Publisher published(QStringLiteral("Published"), kType, 4568,
                        {QStringLiteral("txtvers=1"), QStringLiteral("users=2"),
                         QStringLiteral("max=10"), QStringLiteral("flag")});
    ASSERT_TRUE(published.waitEstablished());
    AvahiServiceBrowser browser;
    BrowserLog log(browser);

    browser.startBrowsing(kType);

    ASSERT_TRUE(log.waitFound(QStringLiteral("Published")));
    const FoundService found = log.foundNamed(QStringLiteral("Published")).front();
    EXPECT_EQ(found.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(found.port, 4568);
    EXPECT_EQ(found.txt,
              (TxtRecord{{"txtvers", "1"}, {"users", "2"}, {"max", "10"}, {"flag", ""}}));

    published.kill();
    ASSERT_TRUE(log.waitLost(found.id));
    EXPECT_EQ(log.foundNamed(QStringLiteral("Published")).size(), 1u);
}

TEST_F(AvahiBrowserTest, FindsAnAnnouncementAgainWhenItsTxtChanges) {
    AvahiServiceAnnouncer announcer;
    AvahiServiceBrowser browser;
    BrowserLog log(browser);
    const ServiceAnnouncement first = announcement(QStringLiteral("Changing"), 4569, 0);
    announcer.announce(first);
    browser.startBrowsing(kType);
    ASSERT_TRUE(log.waitFound(QStringLiteral("Changing")));
    EXPECT_EQ(log.foundNamed(QStringLiteral("Changing")).front().txt, first.txt);

    const ServiceAnnouncement later = announcement(QStringLiteral("Changing"), 4569, 5);
    announcer.announce(later);

    ASSERT_TRUE(log.waitFound(QStringLiteral("Changing"), 2));
    const std::vector<FoundService> found = log.foundNamed(QStringLiteral("Changing"));
    EXPECT_EQ(found.back().txt, later.txt);
    EXPECT_EQ(found.back().id, found.front().id);
    EXPECT_THAT(log.lost, IsEmpty());
}

TEST_F(AvahiBrowserTest, StoppedTellsNothingMoreAndStartedFindsAfresh) {
    auto gone = std::make_unique<Publisher>(QStringLiteral("Stopped"), kType, 4570, QStringList());
    ASSERT_TRUE(gone->waitEstablished());
    AvahiServiceBrowser browser;
    BrowserLog log(browser);
    browser.startBrowsing(kType);
    ASSERT_TRUE(log.waitFound(QStringLiteral("Stopped")));

    browser.stopBrowsing();
    gone.reset();
    Publisher next(QStringLiteral("Next"), kType, 4571, {});
    ASSERT_TRUE(next.waitEstablished());
    ASSERT_TRUE(waitUnbrowsed(QStringLiteral("Stopped")));
    QTest::qWait(200);
    EXPECT_THAT(log.lost, IsEmpty());
    EXPECT_TRUE(log.foundNamed(QStringLiteral("Next")).empty());

    browser.startBrowsing(kType);
    ASSERT_TRUE(log.waitFound(QStringLiteral("Next")));
    EXPECT_EQ(log.foundNamed(QStringLiteral("Stopped")).size(), 1u);
}

TEST_F(AvahiRestartTest, BackOnTheNetworkAndFoundAgainWhenTheDaemonReturns) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    QSignalSpy unavailable(&announcer, &ServiceAnnouncer::unavailable);
    AvahiServiceBrowser browser;
    BrowserLog log(browser);
    announcer.announce(announcement(QStringLiteral("Returning"), 4572, 0));
    browser.startBrowsing(kType);
    ASSERT_TRUE(log.waitFound(QStringLiteral("Returning")));
    const QString id = log.foundNamed(QStringLiteral("Returning")).front().id;

    ASSERT_TRUE(avahi_tools::stopDaemon());
    ASSERT_TRUE(log.waitLost(id));
    ASSERT_TRUE(avahi_tools::startDaemon());

    ASSERT_TRUE(QTest::qWaitFor([&] { return established.size() == 2; }, kBoundMs));
    EXPECT_EQ(established.at(1).at(0).toString(), QStringLiteral("Returning"));
    ASSERT_TRUE(log.waitFound(QStringLiteral("Returning"), 2));
    EXPECT_EQ(log.foundNamed(QStringLiteral("Returning")).back().id, id);
    EXPECT_TRUE(waitBrowsed(QStringLiteral("Returning")).has_value());
    EXPECT_TRUE(unavailable.isEmpty());
}

TEST_F(AvahiRestartTest, WithdrawWaitsForAFrozenDaemonOnlyABoundedTime) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    announcer.announce(announcement(QStringLiteral("Frozen"), 4573, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));
    const auto pid = avahi_tools::daemonPid();
    ASSERT_TRUE(pid.has_value());

    ASSERT_EQ(::kill(static_cast<pid_t>(*pid), SIGSTOP), 0);
    QElapsedTimer waited;
    waited.start();
    announcer.withdraw();
    const qint64 elapsed = waited.elapsed();
    ASSERT_EQ(::kill(static_cast<pid_t>(*pid), SIGCONT), 0);

    EXPECT_LT(elapsed, kPromptMs);
    // The goodbye was on its way all the same.
    EXPECT_TRUE(waitUnbrowsed(QStringLiteral("Frozen")));
}

TEST_F(AvahiRestartTest, AddedAgainWhenTheDaemonTakesAnotherHostName) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    announcer.announce(announcement(QStringLiteral("Renamed"), 4576, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));

    ASSERT_TRUE(avahi_tools::renameHost(QStringLiteral("renamed")));

    ASSERT_TRUE(QTest::qWaitFor([&] { return established.size() == 2; }, kBoundMs));
    EXPECT_TRUE(waitBrowsed(QStringLiteral("Renamed"), [](const avahi_tools::Browsed& seen) {
                    return seen.host == u"renamed.local";
                }).has_value());
}

TEST_F(AvahiRestartTest, AnnouncedOnceADaemonComesAfterAll) {
    ASSERT_TRUE(avahi_tools::stopDaemon());
    AvahiServiceAnnouncer announcer;
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    QSignalSpy unavailable(&announcer, &ServiceAnnouncer::unavailable);
    AvahiServiceBrowser browser;
    BrowserLog log(browser);
    announcer.announce(announcement(QStringLiteral("Late"), 4577, 0));
    browser.startBrowsing(kType);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !unavailable.isEmpty(); }, kPromptMs));

    ASSERT_TRUE(avahi_tools::startDaemon());

    ASSERT_TRUE(QTest::qWaitFor([&] { return !established.isEmpty(); }, kBoundMs));
    EXPECT_TRUE(log.waitFound(QStringLiteral("Late")));
    EXPECT_EQ(unavailable.size(), 1);
}

// Run where the bus has no daemon and where there is no bus at all.
TEST_F(AvahiAbsentTest, UnavailableOnceWhileTheBrowserStaysSilent) {
    AvahiServiceAnnouncer announcer;
    QSignalSpy unavailable(&announcer, &ServiceAnnouncer::unavailable);
    QSignalSpy established(&announcer, &ServiceAnnouncer::established);
    AvahiServiceBrowser browser;
    BrowserLog log(browser);

    announcer.announce(announcement(QStringLiteral("Nowhere"), 4574, 0));
    browser.startBrowsing(kType);
    EXPECT_TRUE(unavailable.isEmpty()) << "told inside announce()";

    ASSERT_TRUE(QTest::qWaitFor([&] { return !unavailable.isEmpty(); }, kPromptMs));
    EXPECT_FALSE(unavailable.at(0).at(0).toString().isEmpty());
    announcer.announce(announcement(QStringLiteral("Nowhere"), 4574, 1));
    announcer.announce(announcement(QStringLiteral("Elsewhere"), 4575, 0));
    announcer.withdraw();
    announcer.announce(announcement(QStringLiteral("Nowhere"), 4574, 0));
    QTest::qWait(500);
    EXPECT_EQ(unavailable.size(), 1);
    EXPECT_TRUE(established.isEmpty());
    EXPECT_THAT(log.found, IsEmpty());
    EXPECT_THAT(log.lost, IsEmpty());
}

}  // namespace
}  // namespace voxen

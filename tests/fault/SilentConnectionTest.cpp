#include "tests/fault/FaultSuite.h"

namespace voxen::fault {
namespace {

using namespace Qt::StringLiterals;

// Measured from the start of the client's connect, which no acceptance can precede; the timer
// counts whole milliseconds.
constexpr double kEarlyToleranceMs = 1;
constexpr double kLateToleranceMs = 500;

struct SilentCase {
    const char* name;
    int connectionMs;
    int clientMax;
    int requests;
    int intervalMs;    // between requests, each one re-arming the watchdog
    bool someRefused;  // the observer and the silent ones fill every slot at times
};

void PrintTo(const SilentCase& c, std::ostream* out) {
    *out << c.name;
}

class SilentConnections : public ::testing::TestWithParam<SilentCase> {};

TEST_P(SilentConnections, CloseAboutTheirWaitAfterTheirOwnAcceptance) {
    const SilentCase& c = GetParam();
    EventPump pump;
    VxsdServer server(pump, iniWith(c.connectionMs, c.clientMax));
    ASSERT_TRUE(server.start()) << server.output();
    ChatMember observer(pump, "10.0.0.1", "obs");
    ASSERT_TRUE(observer.join(server.port()));

    std::vector<std::unique_ptr<LoopbackClient>> silent;
    for (int i = 0; i < c.requests; ++i) {
        silent.push_back(std::make_unique<LoopbackClient>(pump));
        ASSERT_TRUE(silent.back()->startConnect(server.port()));
        pump.runFor(c.intervalMs);
    }
    ASSERT_TRUE(pump.runUntil(
        [&] {
            return std::all_of(silent.begin(), silent.end(),
                               [](const auto& s) { return s->ended(); });
        },
        c.connectionMs + 3000))
        << "a silent connection stayed open";

    // A refusal closes at once; an accepted connection waits out its own deadline.
    int accepted = 0;
    int refused = 0;
    double earliestMs = 1e9;
    double latestMs = 0;
    for (size_t i = 0; i < silent.size(); ++i) {
        const LoopbackClient& s = *silent[i];
        ASSERT_TRUE(s.isConnected() || s.bytesReceived() == 0) << "request " << i;
        const double openMs =
            std::chrono::duration<double, std::milli>(s.endedAt() - s.startedAt()).count();
        if (openMs < c.connectionMs / 2.0) {
            ++refused;
            continue;
        }
        ++accepted;
        earliestMs = std::min(earliestMs, openMs);
        latestMs = std::max(latestMs, openMs);
        EXPECT_GE(openMs, c.connectionMs - kEarlyToleranceMs) << "request " << i;
        EXPECT_LE(openMs, c.connectionMs + kLateToleranceMs) << "request " << i;
    }
    const QString watchdog = u"*** 不正アクセス監視機能によって不正アクセスと思われるソケット"_s;
    ASSERT_TRUE(server.waitForLines(watchdog, accepted, 2000));
    EXPECT_EQ(server.countLines(watchdog), accepted);
    EXPECT_EQ(server.countLines(u"*** クライアント数の最大値は "_s), refused);
    if (c.someRefused) {
        EXPECT_GT(accepted, 1);
        EXPECT_GT(refused, 0);
    } else {
        EXPECT_EQ(accepted, c.requests);
    }

    // The registered observer stays and hears of every closure.
    pump.runFor(100);
    EXPECT_FALSE(observer.client().ended());
    EXPECT_TRUE(observer.faults().isEmpty()) << faultsOf({&observer});
    int notices = 0;
    int freeEntries = 0;
    for (int slot = 2; slot <= c.clientMax; ++slot) {
        const int closed =
            noticesNaming(observer, watchdog, slot, u"が強制的に閉じられました ***"_s);
        notices += closed;
        freeEntries += freeEntriesOf(observer, slot);
    }
    EXPECT_EQ(notices, accepted);
    EXPECT_EQ(freeEntries, accepted);

    reportFigure("accepted", accepted);
    reportFigure("refused", refused);
    if (accepted > 0) {
        reportFigure("earliest_close_ms", earliestMs);
        reportFigure("latest_close_ms", latestMs);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , SilentConnections,
    ::testing::Values(SilentCase{"Alone", 700, 20, 1, 0, false},
                      SilentCase{"StreamFasterThanTheWait", 500, 20, 20, 100, false},
                      SilentCase{"StreamAtAQuarterOfTheWait", 1000, 20, 10, 250, false},
                      // Refused requests re-arm the watchdog too.
                      SilentCase{"StreamMostlyRefusedAtClientMax", 800, 2, 16, 150, true}),
    [](const ::testing::TestParamInfo<SilentCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace voxen::fault

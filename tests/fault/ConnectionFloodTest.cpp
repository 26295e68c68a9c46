#include "tests/fault/FaultSuite.h"

#include <algorithm>

namespace voxen::fault {
namespace {

using namespace Qt::StringLiterals;

constexpr int kClientMax = 10;
constexpr int kMembers = 4;
constexpr int kRequests = 2000;
// Below the listen backlog, so a stalled connect can only mean the server stopped accepting.
constexpr int kInFlight = 32;
// The watchdog would close an accepted silent connection only after this.
constexpr int kConnectionMs = 9000;
// A refusal is immediate; anything near the watchdog's wait would be a stall.
constexpr double kRefusalBoundMs = 2000;
// A kernel drops a SYN it cannot queue and retries after a second.
constexpr double kConnectBoundMs = 1000;
constexpr double kFloodBoundMs = 30'000;

TEST(ConnectionFlood, RefusedRequestsCloseAtOnceAndDescriptorsReturnToBaseline) {
    EventPump pump;
    VxsdServer server(pump, iniWith(kConnectionMs, kClientMax));
    ASSERT_TRUE(server.start()) << server.output();
    std::vector<std::unique_ptr<ChatMember>> members;
    for (int i = 1; i <= kMembers; ++i) {
        members.push_back(std::make_unique<ChatMember>(pump, "10.0.0." + QByteArray::number(i),
                                                       "m" + QByteArray::number(i)));
        ASSERT_TRUE(members.back()->join(server.port()));
    }
    pump.runFor(100);
    const int baselineFds = server.openDescriptors();
    ASSERT_GT(baselineFds, 0);
    int peakFds = baselineFds;
    pump.setTicker(10, [&] { peakFds = qMax(peakFds, server.openDescriptors()); });
    for (auto& m : members) {
        m->chat(1'000'000, 10);
    }

    // Accepted requests get the members' chat, refused ones nothing but the close.
    std::vector<std::unique_ptr<LoopbackClient>> pending;
    std::vector<std::unique_ptr<LoopbackClient>> accepted;
    std::vector<double> refusalMs;
    double slowestConnectMs = 0;
    int started = 0;
    int acceptedThenClosed = 0;
    int connectFailures = 0;
    const Clock::time_point floodStart = Clock::now();
    while (started < kRequests || !pending.empty()) {
        while (started < kRequests && static_cast<int>(pending.size()) < kInFlight) {
            auto client = std::make_unique<LoopbackClient>(pump);
            ASSERT_TRUE(client->startConnect(server.port())) << "request " << started;
            pending.push_back(std::move(client));
            ++started;
        }
        const auto settled = [&] {
            return std::any_of(pending.begin(), pending.end(),
                               [](const auto& c) { return c->ended() || c->bytesReceived() > 0; });
        };
        ASSERT_TRUE(pump.runUntil(settled, 5000))
            << "no request was answered for 5 s, " << started << " started\n"
            << server.output().right(1000);
        ASSERT_LT(millisecondsSince(floodStart), kFloodBoundMs) << started << " started";
        for (auto it = pending.begin(); it != pending.end();) {
            LoopbackClient& c = **it;
            if (c.isConnected()) {
                slowestConnectMs = std::max(
                    slowestConnectMs,
                    std::chrono::duration<double, std::milli>(c.connectedAt() - c.startedAt())
                        .count());
            }
            if (c.bytesReceived() > 0) {
                accepted.push_back(std::move(*it));
                it = pending.erase(it);
            } else if (c.ended()) {
                if (c.isConnected()) {
                    refusalMs.push_back(
                        std::chrono::duration<double, std::milli>(c.endedAt() - c.connectedAt())
                            .count());
                } else {
                    ++connectFailures;
                }
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
        for (auto& c : accepted) {
            acceptedThenClosed += c->ended() ? 1 : 0;
        }
    }
    const double floodMs = millisecondsSince(floodStart);

    for (auto& m : members) {
        m->limitTo(0);
    }
    ASSERT_TRUE(pump.runUntil([&] { return everyLineArrived(members); }, 10'000))
        << faultsOf(pointers(members));
    const int peakDuringFlood = peakFds;

    EXPECT_EQ(connectFailures, 0);
    EXPECT_LT(slowestConnectMs, kConnectBoundMs) << "the server stopped accepting for a while";
    EXPECT_EQ(acceptedThenClosed, 0);
    EXPECT_EQ(accepted.size(), static_cast<size_t>(kClientMax - kMembers));
    EXPECT_EQ(refusalMs.size(), static_cast<size_t>(kRequests - (kClientMax - kMembers)));
    EXPECT_EQ(server.countLines(u"*** クライアント数の最大値は 10 です ***"_s),
              static_cast<int>(refusalMs.size()));
    std::sort(refusalMs.begin(), refusalMs.end());
    const double slowestRefusalMs = refusalMs.empty() ? 0 : refusalMs.back();
    EXPECT_LT(slowestRefusalMs, kRefusalBoundMs);
    for (const auto& receiver : members) {
        SCOPED_TRACE(receiver->name().toStdString());
        EXPECT_FALSE(receiver->client().ended());
        EXPECT_TRUE(receiver->faults().isEmpty()) << faultsOf({receiver.get()});
        for (const auto& sender : members) {
            EXPECT_EQ(receiver->publicLinesFrom(sender->name()), sender->publicLinesSent());
        }
    }

    // The accepted ones leave in order; then every descriptor the flood took is given back.
    ChatMember& observer = *members.front();
    const qsizetype noticesBefore = observer.notices().size();
    for (auto& c : accepted) {
        c->close();
    }
    const auto closeNotices = [&] {
        int n = 0;
        for (qsizetype i = noticesBefore; i < observer.notices().size(); ++i) {
            n += observer.notices()[i].endsWith(u"を閉じました ***"_s) ? 1 : 0;
        }
        return n;
    };
    EXPECT_TRUE(
        pump.runUntil([&] { return closeNotices() == static_cast<int>(accepted.size()); }, 5000));
    pump.setTicker(0, nullptr);
    int fds = -1;
    const bool backToBaseline =
        pump.runUntil([&] { return (fds = server.openDescriptors()) == baselineFds; }, 5000);
    EXPECT_TRUE(backToBaseline) << fds << " descriptors open, " << baselineFds << " before";

    // Accepting still works.
    ChatMember late(pump, "10.0.0.99", "late");
    ASSERT_TRUE(late.join(server.port()));
    late.chat(1, 1);
    EXPECT_TRUE(pump.runUntil([&] { return late.idle(); }, 5000));
    ASSERT_TRUE(server.isRunning()) << server.exitDescription();

    reportFigure("flood_ms", floodMs);
    reportFigure("connect_slowest_ms", slowestConnectMs);
    reportFigure("refused", static_cast<double>(refusalMs.size()));
    reportFigure("refusal_median_ms", refusalMs.empty() ? 0 : refusalMs[refusalMs.size() / 2]);
    reportFigure("refusal_slowest_ms", slowestRefusalMs);
    reportFigure("fds_baseline", baselineFds);
    reportFigure("fds_peak", peakDuringFlood);
    reportFigure("fds_after", fds);
    reportFigure("member_lines_relayed", static_cast<double>(members.front()->publicLinesSent()));
}

}  // namespace
}  // namespace voxen::fault

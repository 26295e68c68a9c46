#include "tests/fault/FaultSuite.h"

#include <QFile>
#include <QRegularExpression>

namespace voxen::fault {
namespace {

using namespace Qt::StringLiterals;

constexpr int kChatters = 19;
constexpr int kLinesPerMessage = 20;
// Most messages go privately to the stalled reader, so its backlog passes the cap while the
// total stays near 20 MB; the public ones are what every other member must receive.
constexpr int kPublicEvery = 3;
constexpr int kMessagesAfterCutOff = 40;
constexpr qint64 kBacklogCap = qint64{1} << 20;
constexpr qint64 kResidentGrowthBoundKiB = 16 * 1024;
// What the receiving kernel may hold beyond its small buffer, loopback buffers being generous.
constexpr qint64 kReceiveSideSlack = 256 * 1024;

// The most the server's kernel takes into a socket's send buffer: what the stalled reader can
// have received beyond the server's own backlog.
qint64 kernelSendBufferMax() {
    QFile file(u"/proc/sys/net/ipv4/tcp_wmem"_s);
    if (!file.open(QIODevice::ReadOnly)) {
        return qint64{4} << 20;
    }
    return file.readAll().simplified().split(' ').value(2).toLongLong();
}

TEST(SlowReader, IsCutOffOnceItsBacklogPassesTheCapWhileTheOthersLoseNothing) {
    EventPump pump;
    VxsdServer server(pump, iniWith(500, 20));
    ASSERT_TRUE(server.start()) << server.output();

    std::vector<std::unique_ptr<ChatMember>> chatters;
    for (int i = 1; i <= kChatters; ++i) {
        chatters.push_back(std::make_unique<ChatMember>(pump, "10.0.0." + QByteArray::number(i),
                                                        "c" + QByteArray::number(i)));
        ASSERT_TRUE(chatters.back()->join(server.port())) << i;
    }
    ChatMember slow(pump, "10.0.1.1", "slow");
    slow.client().setReceiveBuffer(2048);
    slow.client().setReading(false);
    ASSERT_TRUE(slow.joinWithoutReading(server.port()));
    const auto slowSlotKnown = [&] {
        for (const RosterEntry& e : chatters.front()->rosterEntries()) {
            if (e.name == "slow") {
                return e.slot;
            }
        }
        return 0;
    };
    ASSERT_TRUE(pump.runUntil([&] { return slowSlotKnown() != 0; }, 5000));
    const int slowSlot = slowSlotKnown();

    pump.runFor(100);
    const qint64 baselineKiB = server.residentKiB();
    ASSERT_GT(baselineKiB, 0);
    qint64 peakKiB = baselineKiB;
    pump.setTicker(10, [&] { peakKiB = qMax(peakKiB, server.residentKiB()); });

    const Clock::time_point chatStart = Clock::now();
    for (auto& c : chatters) {
        c->chat(1'000'000, kLinesPerMessage, slowSlot, kPublicEvery);
    }
    const QString cutOff = u"*** Error(10055): "_s;
    const bool wasCutOff = pump.runUntil(
        [&] {
            return server.countLines(cutOff) > 0 && freeEntriesOf(*chatters.front(), slowSlot) > 0;
        },
        20'000);
    const double cutOffMs = millisecondsSince(chatStart);
    // A few more rounds show the relay carries on without it.
    for (auto& c : chatters) {
        c->limitTo(kMessagesAfterCutOff);
    }
    ASSERT_TRUE(wasCutOff) << "no cut-off within the bound\n" << server.output().right(2000);

    // Reading now drains what was queued for it; it must all be whole frames, none missing.
    // A buffer that small would let the kernel trickle the rest out a few hundred bytes at a time.
    slow.client().setReceiveBuffer(1 << 20);
    slow.client().setReading(true);
    ASSERT_TRUE(
        pump.runUntil([&] { return slow.client().ended() && everyLineArrived(chatters); }, 20'000))
        << "stalled reader " << (slow.client().ended() ? "closed" : "open") << " after "
        << slow.client().bytesReceived() << " bytes\n"
        << faultsOf(pointers(chatters)) << faultsOf({&slow});
    pump.setTicker(0, nullptr);
    ASSERT_TRUE(server.isRunning()) << server.exitDescription();

    EXPECT_EQ(server.countLines(u"*** Error("_s), 1) << server.output().right(2000);
    static const QRegularExpression errorLine(uR"(^\d\d:\d\d \*\*\* Error\(10055\): .+ \*\*\*$)"_s);
    bool errorLineWellFormed = false;
    for (const QString& line : server.logLines()) {
        errorLineWellFormed = errorLineWellFormed || errorLine.match(line).hasMatch();
    }
    EXPECT_TRUE(errorLineWellFormed) << server.output().right(2000);

    EXPECT_GT(slow.client().bytesReceived(), kBacklogCap)
        << "cut off before its backlog passed the cap";
    EXPECT_LE(slow.client().bytesReceived(),
              kBacklogCap + kernelSendBufferMax() + kReceiveSideSlack)
        << "cut off long after its backlog passed the cap";
    EXPECT_FALSE(slow.client().reader().malformed() || slow.client().reader().partial())
        << slow.client().reader().malformedAt().toStdString();
    EXPECT_TRUE(slow.faults().isEmpty()) << faultsOf({&slow});

    qint64 delivered = slow.client().bytesReceived();
    for (const auto& receiver : chatters) {
        SCOPED_TRACE(receiver->name().toStdString());
        EXPECT_FALSE(receiver->client().ended());
        EXPECT_TRUE(receiver->faults().isEmpty()) << faultsOf({receiver.get()});
        for (const auto& sender : chatters) {
            EXPECT_EQ(receiver->publicLinesFrom(sender->name()), sender->publicLinesSent())
                << "from " << sender->name().toStdString();
        }
        EXPECT_EQ(receiver->privateEchoes(), receiver->privateLinesSent());
        EXPECT_EQ(noticesNaming(*receiver, u"*** ソケット"_s, slowSlot, u"を閉じました ***"_s), 1);
        EXPECT_EQ(freeEntriesOf(*receiver, slowSlot), 1);
        delivered += receiver->client().bytesReceived();
    }
    const qint64 growthKiB = peakKiB - baselineKiB;
    EXPECT_LT(growthKiB, kResidentGrowthBoundKiB);

    reportFigure("delivered_MB", static_cast<double>(delivered) / 1e6);
    reportFigure("stalled_reader_received_KiB",
                 static_cast<double>(slow.client().bytesReceived()) / 1024);
    reportFigure("cut_off_after_ms", cutOffMs);
    reportFigure("resident_baseline_KiB", static_cast<double>(baselineKiB));
    reportFigure("resident_growth_KiB", static_cast<double>(growthKiB));
    reportFigure("total_ms", millisecondsSince(chatStart));
}

}  // namespace
}  // namespace voxen::fault

#include "tests/fault/FaultSuite.h"

namespace voxen::fault {
namespace {

using namespace Qt::StringLiterals;

constexpr qint64 kResidentGrowthBoundKiB = 4 * 1024;

struct OversizedCase {
    const char* name;
    qint64 bytes;
    bool registered;
    char fill;
};

void PrintTo(const OversizedCase& c, std::ostream* out) {
    *out << c.name;
}

class OversizedInput : public ::testing::TestWithParam<OversizedCase> {};

TEST_P(OversizedInput, ClosesTheSenderWithTheLengthLineAndStaysSmall) {
    const OversizedCase& c = GetParam();
    EventPump pump;
    VxsdServer server(pump, iniWith(9000, 20));
    ASSERT_TRUE(server.start()) << server.output();
    ChatMember observer(pump, "10.0.0.1", "obs");
    ASSERT_TRUE(observer.join(server.port()));
    ChatMember sender(pump, "10.0.0.2", "big");
    int slot = 2;
    if (c.registered) {
        ASSERT_TRUE(sender.join(server.port()));
        slot = sender.slot();
    } else {
        ASSERT_TRUE(sender.client().connectTo(server.port()));
    }
    pump.runFor(100);
    const qint64 baselineKiB = server.residentKiB();
    ASSERT_GT(baselineKiB, 0);
    qint64 peakKiB = baselineKiB;
    pump.setTicker(2, [&] { peakKiB = qMax(peakKiB, server.residentKiB()); });

    const QByteArray head = c.registered ? "mes;" : "com;";
    QByteArray payload(c.bytes, c.fill);
    payload.replace(0, head.size(), head);
    sender.client().send(payload);
    payload = QByteArray();
    ASSERT_TRUE(pump.runUntil([&] { return sender.client().ended(); }, 20'000))
        << sender.client().bytesSent() << " bytes taken, still open";
    const QString lengthLine = u"*** 文字列の長さが不正です 不正アクセスと思われるソケット"_s +
                               QString::number(slot) + u"を強制的に閉じました ***"_s;
    EXPECT_TRUE(server.waitForLines(lengthLine, 1, 3000)) << server.output();
    EXPECT_TRUE(pump.runUntil([&] { return freeEntriesOf(observer, slot) == 1; }, 3000));
    pump.runFor(200);
    pump.setTicker(0, nullptr);

    EXPECT_EQ(server.countLines(lengthLine), 1);
    EXPECT_EQ(server.logLines().size(), 1) << server.output();
    EXPECT_EQ(freeEntriesOf(observer, slot), 1);
    EXPECT_EQ(observer.publicLinesFrom(""), 0);
    EXPECT_EQ(observer.publicLinesFrom("big"), 0);
    EXPECT_TRUE(observer.faults().isEmpty()) << faultsOf({&observer});
    const qint64 growthKiB = peakKiB - baselineKiB;
    EXPECT_LT(growthKiB, kResidentGrowthBoundKiB);

    // It still serves the others.
    observer.chat(1, 1);
    EXPECT_TRUE(pump.runUntil([&] { return observer.idle(); }, 5000));
    ASSERT_TRUE(server.isRunning()) << server.exitDescription();

    reportFigure("taken_before_close_KiB", static_cast<double>(sender.client().bytesSent()) / 1024);
    reportFigure("resident_baseline_KiB", static_cast<double>(baselineKiB));
    reportFigure("resident_growth_KiB", static_cast<double>(growthKiB));
}

INSTANTIATE_TEST_SUITE_P(
    , OversizedInput,
    ::testing::Values(OversizedCase{"OneMiBRegistered", 1 << 20, true, 'x'},
                      OversizedCase{"OneMiBUnregistered", 1 << 20, false, ';'},
                      OversizedCase{"SixteenMiBRegistered", 16 << 20, true, '\n'},
                      OversizedCase{"SixteenMiBUnregistered", 16 << 20, false, 'y'}),
    [](const ::testing::TestParamInfo<OversizedCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace voxen::fault

// What no server should send, in quantity: megabytes without a line break, and a burst of lines
// far beyond any relay. Each case has the machine to itself.
#include "client/settings/ClientSettings.h"
#include "platform/richtext/QtRichTextView.h"
#include "tests/client_fault/ScriptedSession.h"
#include "tests/fault/FaultSuite.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

using fault::reportFigure;

// The process's peak resident set in KiB since the last reset; -1 when unreadable.
qint64 peakResidentKiB() {
    QFile status(u"/proc/self/status"_qs);
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// From here on the peak counts from the present resident set.
bool resetPeakResident() {
    QFile clearRefs(u"/proc/self/clear_refs"_qs);
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

using InboundLoad = ScriptedSession;

TEST_F(InboundLoad, SixteenMebibytesWithoutALineBreakLeaveTheViewAsItWasAndMemoryBounded) {
    constexpr qint64 kTotal = qint64{16} << 20;
    constexpr qint64 kPiece = 256 << 10;
    const QString before = client->window().view().text();
    const QByteArray piece(kPiece, 'x');
    ASSERT_TRUE(resetPeakResident());
    const qint64 startKiB = peakResidentKiB();

    // A piece at a time, so that the scripted side never holds much of it.
    const qint64 target = client->bytesArrived() + kTotal;
    qint64 queued = 0;
    ASSERT_TRUE(waitUntil(
        [&] {
            if (queued < kTotal && server.allSent()) {
                server.send(piece);
                queued += kPiece;
            }
            return client->bytesArrived() == target;
        },
        60000))
        << client->bytesArrived() << " of " << target;
    const double growthMiB = double(peakResidentKiB() - startKiB) / 1024.0;
    reportFigure("peak_growth_mib", growthMiB);
    EXPECT_LT(growthMiB, 8.0) << "the unfinished line is carried without a cap";
    EXPECT_EQ(client->window().view().text(), before);

    // What follows is read as if the flood had never come.
    sendAndWait("\r\n12:01     Hanako > after\r\n");
    EXPECT_EQ(client->lastLine(), u"12:01     Hanako > after"_qs);
}

TEST_F(InboundLoad, AHundredThousandLinesInOneBurstAreAllShownInOrder) {
    constexpr int kLines = 100000;
    const ClientSettings settings(ProfileFile(dir.filePath(kClientSettingsFile.toString())));
    ASSERT_TRUE(settings.write(client_settings::kMaxLines, 0)) << "the view keeps every line";
    QByteArray burst;
    QStringList expected;
    for (int i = 0; i < kLines; ++i) {
        const QString line =
            u"12:02     Hanako > line "_qs + QString::number(i).rightJustified(6, u'0');
        expected.append(line);
        burst += "\r\n" + line.toLatin1() + "\r\n";
    }

    // The longest the event loop went without coming round to a 1 ms timer.
    QElapsedTimer sinceTick;
    qint64 longestStallMs = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStallMs = std::max(longestStallMs, sinceTick.restart()); });
    ticker.start(1);
    sinceTick.start();
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_NO_FATAL_FAILURE(sendAndWait(burst));
    const qint64 totalMs = elapsed.elapsed();
    ticker.stop();
    reportFigure("burst_ms", double(totalMs));
    reportFigure("burst_lines_per_second", kLines * 1000.0 / double(std::max<qint64>(totalMs, 1)));
    reportFigure("longest_event_loop_stall_ms", double(longestStallMs));

    const QStringList shown = client->lines().filter(u"Hanako > line "_qs);
    ASSERT_EQ(shown.size(), kLines);
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace voxen::testing

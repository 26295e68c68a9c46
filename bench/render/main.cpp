// The client's rendering against two floors built on the same QTextEdit: lines per second one
// line per arrival and in bursts, the cost of a line deep into a long conversation, and the
// memory a long conversation holds. Prints one table with the targets' PASS or FAIL.
#include "SampleLines.h"
#include "Scenarios.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace voxen::bench;

struct Options {
    int rounds = 3;
    int perLineCount = 3000;
    int burstCount = 30000;
    int deepLine = 100000;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A child process measures one feed's memory, so neither run inherits the other's heap.
long memoryOf(const char* program, Feed feed, int lines) {
    QProcess child;
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--memory"), QString::number(static_cast<int>(feed)),
                 QString::number(lines)});
    if (!child.waitForFinished(300000) || child.exitCode() != 0) {
        return -1;
    }
    return child.readAllStandardOutput().trimmed().toLong();
}

void row(const char* what, double value, const char* unit) {
    std::printf("  %-44s %12.0f %s\n", what, value, unit);
}

bool verdict(const char* what, double ratio, double bound, bool atLeast) {
    const bool pass = atLeast ? ratio >= bound : ratio <= bound;
    std::printf("  %-44s %12.2f   target %s %.2f   %s\n", what, ratio, atLeast ? ">=" : "<=", bound,
                pass ? "PASS" : "FAIL");
    return pass;
}

int run(const char* program, const Options& options) {
    const std::vector<QString> perLine = sampleLines(options.perLineCount);
    const std::vector<QString> burst = sampleLines(options.burstCount);
    const std::vector<QString> probe = sampleLines(2000);
    std::vector<double> floorPerLine, clientPerLine, floorBlocks, clientBurst, shallow, deep, full;
    std::vector<double> stillPerLine, stillBlocks;
    std::vector<double> perLineRatio, burstRatio, deepRatio, stillPerLineRatio, stillBlocksRatio;
    for (int round = 0; round < options.rounds; ++round) {
        floorPerLine.push_back(linesPerSecond(Feed::FloorPerLine, perLine));
        clientPerLine.push_back(linesPerSecond(Feed::ClientPerLine, perLine));
        stillPerLine.push_back(linesPerSecond(Feed::StillFloorPerLine, perLine));
        floorBlocks.push_back(linesPerSecond(Feed::FloorBlocks, burst));
        stillBlocks.push_back(linesPerSecond(Feed::StillFloorBlocks, burst));
        clientBurst.push_back(linesPerSecond(Feed::ClientBurst, burst));
        shallow.push_back(linesPerSecond(Feed::ClientPerLine, probe, 1000));
        deep.push_back(linesPerSecond(Feed::ClientPerLine, probe, options.deepLine));
        // Past the default MaxLines of 20,000, so the view lets its oldest lines go meanwhile.
        full.push_back(linesPerSecond(Feed::ClientLimitedPerLine, probe, 21000));
        perLineRatio.push_back(clientPerLine.back() / floorPerLine.back());
        burstRatio.push_back(clientBurst.back() / floorBlocks.back());
        deepRatio.push_back(shallow.back() / deep.back());
        stillPerLineRatio.push_back(clientPerLine.back() / stillPerLine.back());
        stillBlocksRatio.push_back(clientBurst.back() / stillBlocks.back());
    }
    const long floorMemory = memoryOf(program, Feed::FloorBlocks, options.deepLine);
    const long clientMemory = memoryOf(program, Feed::ClientBurst, options.deepLine);

    std::printf("Rendering, median of %d rounds (%s platform)\n", options.rounds,
                qPrintable(QGuiApplication::platformName()));
    row(feedName(Feed::FloorPerLine), median(floorPerLine), "lines/s");
    row(feedName(Feed::ClientPerLine), median(clientPerLine), "lines/s");
    row(feedName(Feed::FloorBlocks), median(floorBlocks), "lines/s");
    row(feedName(Feed::ClientBurst), median(clientBurst), "lines/s");
    row(feedName(Feed::StillFloorPerLine), median(stillPerLine), "lines/s");
    row(feedName(Feed::StillFloorBlocks), median(stillBlocks), "lines/s");
    const std::string deepLines = std::to_string(options.deepLine);
    row("client, one per arrival after 1000 lines", median(shallow), "lines/s");
    row(("client, one per arrival after " + deepLines + " lines").c_str(), median(deep), "lines/s");
    row(feedName(Feed::ClientLimitedPerLine), median(full), "lines/s");
    row(("floor, resident memory of " + deepLines + " lines").c_str(),
        static_cast<double>(floorMemory), "KB");
    row(("client, resident memory of " + deepLines + " lines").c_str(),
        static_cast<double>(clientMemory), "KB");
    std::printf("Targets\n");
    bool pass = verdict("one per arrival / floor", median(perLineRatio), 0.8, true);
    pass = verdict("burst / floor in edit blocks", median(burstRatio), 0.8, true) && pass;
    pass = verdict(("cost of a line after " + deepLines + " / after 1000").c_str(),
                   median(deepRatio), 1.25, false) &&
           pass;
    const double memoryRatio =
        floorMemory > 0 && clientMemory >= 0
            ? static_cast<double>(clientMemory) / static_cast<double>(floorMemory)
            : 99.0;
    pass = verdict("memory / floor's", memoryRatio, 1.3, false) && pass;
    std::printf("For reference, against the floors that do not follow the end\n");
    std::printf("  %-44s %12.2f\n", "one per arrival / still floor", median(stillPerLineRatio));
    std::printf("  %-44s %12.2f\n", "burst / still floor in edit blocks", median(stillBlocksRatio));
    return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--memory") == 0) {
        const auto feed = static_cast<Feed>(std::atoi(argv[2]));
        std::printf("%ld\n", residentGrowthKb(feed, sampleLines(std::atoi(argv[3]))));
        return 0;
    }
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0) {
            options.rounds = std::max(1, value);
        } else if (std::strcmp(argv[i], "--lines") == 0) {
            options.perLineCount = std::max(100, value);
            options.burstCount = 10 * options.perLineCount;
        } else if (std::strcmp(argv[i], "--deep") == 0) {
            options.deepLine = std::max(2000, value);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--lines N] [--deep N]\n", argv[0]);
            return 2;
        }
    }
    return run(argv[0], options);
}

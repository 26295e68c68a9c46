// The client's inbound path against the render benchmark's floor in edit blocks, in one run:
// lines per second from one burst off a loopback socket into the conversation view. Prints the
// figures and the target's PASS or FAIL.
#include "InboundBurst.h"
#include "render/SampleLines.h"
#include "render/Scenarios.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace voxen::bench;

constexpr double kTarget = 0.5;
constexpr int kNoMeasurement = 3;  // apart from a missed target (1) and bad usage (2)

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int run(int rounds, int count) {
    const std::vector<QString> lines = sampleLines(count);
    std::vector<double> floor, inbound, ratio;
    for (int round = 0; round < rounds; ++round) {
        QString failure;
        const double received = inboundLinesPerSecond(lines, failure);
        if (received <= 0) {
            std::fprintf(stderr, "inbound burst failed: %s\n", qPrintable(failure));
            return kNoMeasurement;
        }
        inbound.push_back(received);
        floor.push_back(linesPerSecond(Feed::FloorBlocks, lines));
        ratio.push_back(inbound.back() / floor.back());
    }
    std::printf("Inbound path, %d lines in one burst, median of %d rounds (%s platform)\n", count,
                rounds, qPrintable(QGuiApplication::platformName()));
    std::printf("  %-44s %12.0f lines/s\n", feedName(Feed::FloorBlocks), median(floor));
    std::printf("  %-44s %12.0f lines/s\n", "client, off a loopback socket", median(inbound));
    const double r = median(ratio);
    const bool pass = r >= kTarget;
    std::printf("Targets\n  %-44s %12.2f   target >= %.2f   %s\n", "inbound / floor in edit blocks",
                r, kTarget, pass ? "PASS" : "FAIL");
    return pass ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int rounds = 3;
    int lines = 100000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::max(1, value);
        } else if (std::strcmp(argv[i], "--lines") == 0) {
            lines = std::max(100, value);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N] [--lines N]\n", argv[0]);
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s [--rounds N] [--lines N]\n", argv[0]);
        return 2;
    }
    return run(rounds, lines);
}

// What a long conversation holds in memory: the resident memory that relayed lines of
// back-to-back addresses add next to plain lines of the same length, and what a full view costs
// a line. Every figure comes from a fresh child process, so no case inherits another's heap.
// Prints the figures and the targets' PASS or FAIL.
#include "InboundBurst.h"

#include <QApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace voxen::bench;

constexpr double kTarget = 1.5;
constexpr int kDefaultMaxLines = 20000;
constexpr int kNoMeasurement = 3;  // apart from a missed target (1) and bad usage (2)
constexpr int kChildMs = 600000;

// A relayed public line: time stamp, the sender right-aligned to 8 bytes, " > ", the text.
constexpr int kPrefix = 17;
// The longest text a message may carry, "mes;" and the text within 2 * strMax + 10 bytes.
int longestText(int strMax) {
    return 2 * strMax + 10 - 4;
}

enum class Text { Plain, Addresses };

QString relayedLine(Text kind, int n, int length) {
    const QString prefix = QStringLiteral("12:%1   Hanako > ").arg(n % 60, 2, 10, QChar(u'0'));
    QString text;
    if (kind == Text::Addresses) {
        text = QStringLiteral("http://").repeated((length - kPrefix) / 7 + 1);
    } else {
        for (int i = 0; text.size() < length - kPrefix; ++i) {
            text += QChar(u'a' + (n + i) % 26);
        }
    }
    return prefix + text.left(length - kPrefix);
}

struct Figures {
    long kb = -1;
    long held = 0;  // lines the view held at the end
};

// In the child: the burst, then "KB LINES" on standard output.
int measure(Text kind, int length, int count, int maxLines) {
    std::vector<QString> lines;
    for (int n = 0; n < count; ++n) {
        lines.push_back(relayedLine(kind, n, length));
    }
    const QByteArray settings = maxLines == kDefaultMaxLines
                                    ? QByteArray()
                                    : "MaxLines=" + QByteArray::number(maxLines) + "\r\n";
    BurstCost cost;
    QString failure;
    if (!deliverBurst(lines, settings, cost, failure)) {
        std::fprintf(stderr, "burst failed: %s\n", qPrintable(failure));
        return kNoMeasurement;
    }
    std::printf("%ld %lld\n", cost.residentKb, static_cast<long long>(cost.linesHeld));
    return 0;
}

Figures inChild(const char* program, Text kind, int length, int count, int maxLines) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--child"), QString::number(static_cast<int>(kind)),
                 QString::number(length), QString::number(count), QString::number(maxLines)});
    Figures figures;
    if (!child.waitForFinished(kChildMs) || child.exitCode() != 0) {
        return figures;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    figures.kb = fields.value(0).toLong();
    figures.held = fields.value(1).toLong();
    return figures;
}

// The KB a line divides by the lines put in, or for a full view by those it holds.
void row(const QString& what, const Figures& figures, long perLines) {
    std::printf("  %-52s %9ld %9.2f %10ld\n", qPrintable(what), figures.kb,
                static_cast<double>(figures.kb) / static_cast<double>(std::max(perLines, 1L)),
                figures.held);
}

int run(const char* program, int count, int maxLines) {
    std::printf(
        "Conversation memory, relayed lines in one burst off a loopback socket (%s platform)\n",
        qPrintable(QGuiApplication::platformName()));
    std::printf("  %-52s %9s %9s %10s\n", "", "KB added", "KB a line", "lines held");
    std::vector<std::pair<int, double>> ratios;
    for (const int strMax : {150, 500}) {
        const int length = kPrefix + longestText(strMax);
        const Figures plain = inChild(program, Text::Plain, length, count, 0);
        const Figures links = inChild(program, Text::Addresses, length, count, 0);
        if (plain.kb <= 0 || links.kb < 0) {
            std::fprintf(stderr, "a measurement failed (strMax %d)\n", strMax);
            return kNoMeasurement;
        }
        row(QStringLiteral("%1 plain lines of %2 characters (strMax %3)")
                .arg(count)
                .arg(length)
                .arg(strMax),
            plain, count);
        row(QStringLiteral("%1 lines of back-to-back http://, as long").arg(count), links, count);
        ratios.emplace_back(strMax, static_cast<double>(links.kb) / static_cast<double>(plain.kb));
    }
    const int fed = maxLines + maxLines / 10;
    std::printf("Full view: MaxLines %d%s, %d lines put in\n", maxLines,
                maxLines == kDefaultMaxLines ? " (the default)" : "", fed);
    struct Full {
        Text kind;
        int length;
        const char* what;
    };
    const Full fulls[] = {
        {Text::Plain, 60, "plain"},
        {Text::Plain, kPrefix + longestText(150), "plain, strMax 150"},
        {Text::Plain, kPrefix + longestText(500), "plain, strMax 500"},
        {Text::Addresses, kPrefix + longestText(500), "http://..., strMax 500"},
    };
    for (const Full& full : fulls) {
        const Figures figures = inChild(program, full.kind, full.length, fed, maxLines);
        if (figures.kb < 0) {
            std::fprintf(stderr, "a measurement failed (%s)\n", full.what);
            return kNoMeasurement;
        }
        row(QStringLiteral("%1-character lines, %2").arg(full.length).arg(full.what), figures,
            figures.held);
    }
    std::printf("Targets\n");
    bool pass = true;
    for (const auto& [strMax, ratio] : ratios) {
        const bool met = ratio <= kTarget;
        pass = pass && met;
        std::printf("  %-52s %9.2f   target <= %.2f   %s\n",
                    qPrintable(QStringLiteral("addresses / plain lines, strMax %1").arg(strMax)),
                    ratio, kTarget, met ? "PASS" : "FAIL");
    }
    return pass ? 0 : 1;
}

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--lines N] [--max-lines N]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0) {
        return measure(static_cast<Text>(std::atoi(argv[2])), std::atoi(argv[3]),
                       std::atoi(argv[4]), std::atoi(argv[5]));
    }
    int lines = 5000;
    int maxLines = kDefaultMaxLines;
    if (argc % 2 == 0) {
        return usage(argv[0]);
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--lines") == 0) {
            lines = std::max(10, value);
        } else if (std::strcmp(argv[i], "--max-lines") == 0) {
            maxLines = std::max(10, value);
        } else {
            return usage(argv[0]);
        }
    }
    return run(argv[0], lines, maxLines);
}

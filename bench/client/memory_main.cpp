// What a long conversation holds in memory: the resident memory that relayed lines of
// back-to-back addresses add next to plain lines of the same length, what a full view costs a
// line, and whether the process stays as large after a working week of lines as once its view
// was full. Every figure comes from a fresh child process, so no case inherits another's heap.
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
constexpr double kFlatTarget = 1.1;
constexpr int kDefaultMaxLines = 20000;
constexpr int kDefaultWeek = 1000000;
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

// A line as the HexChat comparison writes it: a 43-character text, unique by its number.
QString numberedLine(qint64 n) {
    return QStringLiteral("12:%1     peer > line %2 abcdefghijklmnopqrstuvwxyz0123")
        .arg(n % 60, 2, 10, QChar(u'0'))
        .arg(n, 9, 10, QChar(u'0'));
}

struct Figures {
    long kb = -1;
    long held = 0;        // lines the view held at the end
    long residentKb = 0;  // the process's at the end, nothing handed back first
};

// In the child, once the burst was delivered: "KB LINES RESIDENT" on standard output.
int report(bool delivered, const BurstCost& cost, const QString& failure) {
    if (!delivered) {
        std::fprintf(stderr, "burst failed: %s\n", qPrintable(failure));
        return kNoMeasurement;
    }
    std::printf("%ld %lld %ld\n", cost.residentKb, static_cast<long long>(cost.linesHeld),
                cost.residentEndKb);
    return 0;
}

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
    const bool delivered = deliverBurst(lines, settings, cost, failure);
    return report(delivered, cost, failure);
}

// `count` numbered lines into a view of the default bound, framed as they are sent.
int measureNumbered(qint64 count) {
    BurstCost cost;
    QString failure;
    const bool delivered = deliverLines(count, numberedLine, QByteArray(), cost, failure);
    return report(delivered, cost, failure);
}

Figures inChild(const char* program, const QStringList& arguments) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program), arguments);
    Figures figures;
    if (!child.waitForFinished(kChildMs) || child.exitCode() != 0) {
        return figures;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
    figures.kb = fields.value(0).toLong();
    figures.held = fields.value(1).toLong();
    figures.residentKb = fields.value(2).toLong();
    return figures;
}

Figures inChild(const char* program, Text kind, int length, int count, int maxLines) {
    return inChild(program,
                   {QStringLiteral("--child"), QString::number(static_cast<int>(kind)),
                    QString::number(length), QString::number(count), QString::number(maxLines)});
}

Figures numberedInChild(const char* program, qint64 count) {
    return inChild(program, {QStringLiteral("--child-numbered"), QString::number(count)});
}

// The KB a line divides by the lines put in, or for a full view by those it holds.
void row(const QString& what, const Figures& figures, long perLines) {
    std::printf("  %-52s %9ld %9.2f %10ld\n", qPrintable(what), figures.kb,
                static_cast<double>(figures.kb) / static_cast<double>(std::max(perLines, 1L)),
                figures.held);
}

// The process after a full view's worth of numbered lines and after `week` of them, with the
// default bound: the second over the first, or a negative number when a case failed.
double weekOverFullView(const char* program, qint64 week) {
    std::printf("Flat for a week: 43-character texts, MaxLines %d (the default), resident memory\n",
                kDefaultMaxLines);
    std::printf("  %-52s %9s %9s %10s\n", "", "VmRSS KB", "KB added", "lines held");
    const Figures full = numberedInChild(program, kDefaultMaxLines);
    const Figures later = numberedInChild(program, week);
    if (full.kb < 0 || later.kb < 0) {
        std::fprintf(stderr, "a measurement failed (flat for a week)\n");
        return -1;
    }
    for (const auto& [lines, figures] :
         {std::pair{qint64{kDefaultMaxLines}, full}, {week, later}}) {
        std::printf("  %-52s %9ld %9ld %10ld\n",
                    qPrintable(QStringLiteral("resident after %L1 lines").arg(lines)),
                    figures.residentKb, figures.kb, figures.held);
    }
    return static_cast<double>(later.residentKb) /
           static_cast<double>(std::max(full.residentKb, 1L));
}

int run(const char* program, int count, int maxLines, qint64 week) {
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
    const double weekRatio = weekOverFullView(program, week);
    if (weekRatio < 0) {
        return kNoMeasurement;
    }
    std::printf("Targets\n");
    bool pass = weekRatio <= kFlatTarget;
    std::printf(
        "  %-52s %9.2f   target <= %.2f   %s\n",
        qPrintable(
            QStringLiteral("resident after %L1 / after %L2 lines").arg(week).arg(kDefaultMaxLines)),
        weekRatio, kFlatTarget, pass ? "PASS" : "FAIL");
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
    std::fprintf(stderr, "usage: %s [--lines N] [--max-lines N] [--week N]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0) {
        return measure(static_cast<Text>(std::atoi(argv[2])), std::atoi(argv[3]),
                       std::atoi(argv[4]), std::atoi(argv[5]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--child-numbered") == 0) {
        return measureNumbered(std::atoll(argv[2]));
    }
    int lines = 5000;
    int maxLines = kDefaultMaxLines;
    qint64 week = kDefaultWeek;
    if (argc % 2 == 0) {
        return usage(argv[0]);
    }
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--lines") == 0) {
            lines = std::max(10, value);
        } else if (std::strcmp(argv[i], "--max-lines") == 0) {
            maxLines = std::max(10, value);
        } else if (std::strcmp(argv[i], "--week") == 0) {
            week = std::max<qint64>(kDefaultMaxLines, std::atoll(argv[i + 1]));
        } else {
            return usage(argv[0]);
        }
    }
    return run(argv[0], lines, maxLines, week);
}

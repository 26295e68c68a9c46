// Where Qt's text layout stops returning, and how far below it the client's view stays. Once one
// layout pass lays out a line across about 8.4 million pixels of height (QFIXED_MAX), starting
// from below it, Qt 6.4's QTextDocumentLayout never returns: its page-break loop waits for a page
// that never comes. Each case runs in a child process given a minute; one that has not finished
// by then has stalled for good. Prints each case's outcome and height, and the client's.
#include "render/SampleLines.h"

#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "client/render/ConversationLine.h"
#include "common/ProfileFile.h"
#include "common/ShiftJis.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/Clock.h"
#include "platform/ui/FixedPitchFont.h"
#include "protocol/ServerBody.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace voxen;

constexpr double kCeilingPixels = 8388607;  // INT_MAX / 256
constexpr QSize kViewSize{700, 450};
constexpr int kFontPixels = 14;
constexpr int kBlock = 1000;
constexpr int kChildMs = 60000;
constexpr int kNoMeasurement = 3;

enum class Case { BareSmallBlocks, BareOneLargeBlock, BareNarrowed, ClientAtMost };
constexpr Case kCases[] = {Case::BareSmallBlocks, Case::BareOneLargeBlock, Case::BareNarrowed,
                           Case::ClientAtMost};

const char* caseName(Case c) {
    switch (c) {
        case Case::BareSmallBlocks:
            return "bare QTextEdit, blocks of 1,000 lines past it";
        case Case::BareOneLargeBlock:
            return "bare QTextEdit below it, one block of 20,000 across";
        case Case::BareNarrowed:
            return "bare QTextEdit, 20,000 lines, narrowed to 36 px";
        case Case::ClientAtMost:
            break;
    }
    return "client, MaxLines=0, 130,000 lines";
}

double height(const QTextEdit& edit) {
    return edit.document()->documentLayout()->documentSize().height();
}

// What the child has reached, flushed at once so that a stall still leaves it behind.
void report(const char* stage, qint64 lines, double pixels) {
    std::printf("%s %lld %.0f\n", stage, static_cast<long long>(lines), pixels);
    std::fflush(stdout);
}

// A bare QTextEdit as the render floor builds it, fed 43-character lines at the end.
class BareView {
public:
    BareView() : m_cursor(m_edit.document()) {
        m_edit.setReadOnly(true);
        m_edit.document()->setUndoRedoEnabled(false);
        m_edit.setFont(fixedPitchFont(kFontPixels));
        m_edit.resize(kViewSize);
        m_edit.show();
        QApplication::processEvents();
    }

    // One edit block, then the caret at the end, as a chat view keeps its newest line in sight.
    void append(int count) {
        m_cursor.beginEditBlock();
        for (int i = 0; i < count; ++i, ++m_lines) {
            m_cursor.insertText(QStringLiteral("12:34     Taro > line %1 abcdefghijklmnop")
                                    .arg(m_lines, 9, 10, QChar(u'0')));
            m_cursor.insertBlock();
        }
        m_cursor.endEditBlock();
        m_edit.setTextCursor(m_cursor);
        QApplication::processEvents();
    }
    void appendUntil(double pixels) {
        while (height(m_edit) < pixels) {
            append(kBlock);
        }
    }

    QTextEdit& edit() { return m_edit; }
    qint64 lines() const { return m_lines; }

private:
    QTextEdit m_edit;
    QTextCursor m_cursor;
    qint64 m_lines = 0;
};

int bare(Case c) {
    BareView view;
    switch (c) {
        case Case::BareSmallBlocks:
            view.appendUntil(kCeilingPixels * 1.03);
            break;
        case Case::BareOneLargeBlock:
            // Below 127/128 of the ceiling Qt takes a pass as starting on its first page.
            view.appendUntil(kCeilingPixels * 0.98);
            report("before", view.lines(), height(view.edit()));
            view.append(20 * kBlock);
            break;
        case Case::BareNarrowed:
            view.append(20 * kBlock);
            report("before", view.lines(), height(view.edit()));
            view.edit().resize(36, kViewSize.height());
            QApplication::processEvents();
            break;
        case Case::ClientAtMost:
            break;
    }
    report("after", view.lines(), height(view.edit()));
    return 0;
}

// The client's conversation on its view, keeping as many lines as it can, fed in arrivals of
// 1,000 sample lines.
int client() {
    QTemporaryDir directory;
    QFile ini(directory.filePath(QStringLiteral("vxc.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Settings]\r\nMaxLines=0\r\n") < 0) {
        return kNoMeasurement;
    }
    ini.close();
    const SystemClock clock;
    QWidget window;
    window.resize(kViewSize);
    auto* view = new QtRichTextView(&window);
    view->widget()->setFont(fixedPitchFont(kFontPixels));
    view->widget()->setGeometry(QRect({}, kViewSize));
    DailyLog log(clock, directory.path());
    Conversation conversation(*view, log, ColourScheme(),
                              ClientSettings(ProfileFile(ini.fileName())));
    window.show();
    QApplication::processEvents();
    std::vector<ConversationLine> arrival;
    for (const QString& body : bench::sampleLines(kBlock)) {
        arrival.push_back(serverLine(wire::readServerBody(toShiftJis(body))).value());
    }
    for (int fed = 0; fed < 130 * kBlock; fed += kBlock) {
        conversation.showLines(arrival);
        QApplication::processEvents();
    }
    report("after", view->paragraphCount() - 1, 0);
    return 0;
}

struct Outcome {
    bool finished = false;
    qint64 lines = -1;
    double pixels = 0;
};

Outcome inChild(const char* program, Case c) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--child"), QString::number(static_cast<int>(c))});
    Outcome outcome;
    outcome.finished = child.waitForFinished(kChildMs) && child.exitCode() == 0;
    if (!outcome.finished) {
        child.kill();
        child.waitForFinished();
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 3) {
            outcome.lines = fields[1].toLongLong();
            outcome.pixels = fields[2].toDouble();
        }
    }
    return outcome;
}

int run(const char* program) {
    std::printf("Qt's layout ceiling, %.0f px (%s platform, %d-pixel fixed-pitch font, %d x %d)\n",
                kCeilingPixels, qPrintable(QGuiApplication::platformName()), kFontPixels,
                kViewSize.width(), kViewSize.height());
    std::printf("  %-52s %-9s %8s %12s %8s\n", "", "outcome", "lines", "height (px)", "/ ceiling");
    bool clientSafe = false;
    for (const Case c : kCases) {
        const Outcome outcome = inChild(program, c);
        if (outcome.lines < 0) {
            std::fprintf(stderr, "%s: no measurement\n", caseName(c));
            return kNoMeasurement;
        }
        // A stalled case shows where it stood before the pass that did not return.
        std::printf("  %-52s %-9s %8lld %12.0f %8.2f\n", caseName(c),
                    outcome.finished ? "returned" : "stalled",
                    static_cast<long long>(outcome.lines), outcome.pixels,
                    outcome.pixels / kCeilingPixels);
        if (c == Case::ClientAtMost) {
            clientSafe = outcome.finished && outcome.pixels < kCeilingPixels / 2;
        }
    }
    std::printf("The client's view at its most: %s half the ceiling\n",
                clientSafe ? "below" : "NOT below");
    return clientSafe ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        const auto c = static_cast<Case>(std::atoi(argv[2]));
        return c == Case::ClientAtMost ? client() : bare(c);
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 2;
    }
    return run(argv[0]);
}

// Why the conversation view left QTextEdit, and that the client's view now holds every line at any
// depth. Once one layout pass lays out a line across about 8.4 million pixels of height
// (QFIXED_MAX), starting from below it, Qt 6.4's QTextDocumentLayout never returns: its page-break
// loop waits for a page that never comes. The bare QTextEdit cases show that; the client's cases
// run its conversation with MaxLines=0 on its QPlainTextEdit view, whose layout lays out only the
// paragraphs shown and has no height in pixels, deep, narrowed and with the longest lines a server
// relays, each far past the height a QTextEdit would need. Each case runs in a child process given
// a minute; one that has not finished by then has stalled for good. Prints each case's outcome,
// time, lines fed and held, and height; exits 0 only if every client case returned.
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
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using namespace voxen;

constexpr double kCeilingPixels = 8388607;  // INT_MAX / 256
constexpr QSize kViewSize{700, 450};
constexpr int kFontPixels = 14;
constexpr int kNarrowPixels = 36;
constexpr int kNarrowWindowPixels = 240;
constexpr int kBlock = 1000;
constexpr int kChildMs = 60000;
constexpr int kNoMeasurement = 3;
// A relayed public line: time stamp, the sender right-aligned to 8 bytes, " > ", then the longest
// text a server lets through, "mes;" and the text within 2 * strMax + 10 bytes at strMax 500.
constexpr int kLongestText = 2 * 500 + 10 - 4;

enum class Case {
    BareSmallBlocks,
    BareOneLargeBlock,
    BareNarrowed,
    ClientDeepBurst,
    ClientNarrowed,
    ClientLongestNarrow
};
constexpr Case kCases[] = {Case::BareSmallBlocks, Case::BareOneLargeBlock,
                           Case::BareNarrowed,    Case::ClientDeepBurst,
                           Case::ClientNarrowed,  Case::ClientLongestNarrow};

bool isClient(Case c) {
    return c >= Case::ClientDeepBurst;
}

const char* caseName(Case c) {
    switch (c) {
        case Case::BareSmallBlocks:
            return "bare QTextEdit, blocks of 1,000 lines past it";
        case Case::BareOneLargeBlock:
            return "bare QTextEdit below it, one block of 20,000 across";
        case Case::BareNarrowed:
            return "bare QTextEdit, 20,000 lines, narrowed to 36 px";
        case Case::ClientDeepBurst:
            return "client, 600,000 lines, then a burst of 100,000";
        case Case::ClientNarrowed:
            return "client, 200,000 lines, narrowed to 36 px";
        case Case::ClientLongestNarrow:
            break;
    }
    return "client, 200,000 longest lines, 240 px wide";
}

double height(const QTextEdit& edit) {
    return edit.document()->documentLayout()->documentSize().height();
}

// What the child has reached, flushed at once so that a stall still leaves it behind.
void report(const char* stage, qint64 fed, qint64 held, double pixels) {
    std::printf("%s %lld %lld %.0f\n", stage, static_cast<long long>(fed),
                static_cast<long long>(held), pixels);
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
            report("before", view.lines(), view.lines(), height(view.edit()));
            view.append(20 * kBlock);
            break;
        case Case::BareNarrowed:
            view.append(20 * kBlock);
            report("before", view.lines(), view.lines(), height(view.edit()));
            view.edit().resize(kNarrowPixels, kViewSize.height());
            QApplication::processEvents();
            break;
        default:
            break;
    }
    report("after", view.lines(), view.lines(), height(view.edit()));
    return 0;
}

std::vector<ConversationLine> arrivalOf(const std::vector<QString>& bodies) {
    std::vector<ConversationLine> arrival;
    for (const QString& body : bodies) {
        arrival.push_back(serverLine(wire::readServerBody(toShiftJis(body))).value());
    }
    return arrival;
}

std::vector<QString> longestLines() {
    const QString text =
        QStringLiteral("abcdefghijklmnopqrstuvwxyz ").repeated(40).left(kLongestText);
    std::vector<QString> bodies;
    for (int i = 0; i < kBlock; ++i) {
        bodies.push_back(QStringLiteral("12:%1   Hanako > ").arg(i % 60, 2, 10, QChar(u'0')) +
                         text);
    }
    return bodies;
}

// The client's conversation on its view, keeping every line, fed the same arrival of 1,000 lines
// again and again.
class ClientView {
public:
    ClientView(const QString& directory, const QString& ini, int width,
               std::vector<ConversationLine> arrival)
        : m_log(m_clock, directory),
          m_view(new QtRichTextView(&m_window)),
          m_conversation(*m_view, m_log, ColourScheme(), ClientSettings(ProfileFile(ini))),
          m_arrival(std::move(arrival)) {
        m_view->widget()->setFont(fixedPitchFont(kFontPixels));
        resize(width);
        m_window.show();
        QApplication::processEvents();
    }

    void feed(int arrivals) {
        for (int i = 0; i < arrivals; ++i) {
            m_conversation.showLines(m_arrival);
            m_fed += kBlock;
            QApplication::processEvents();
            reportHeld("fed");
        }
    }
    void burst(int arrivals) {
        std::vector<ConversationLine> lines;
        for (int i = 0; i < arrivals; ++i) {
            lines.insert(lines.end(), m_arrival.begin(), m_arrival.end());
        }
        m_conversation.showLines(lines);
        m_fed += static_cast<qint64>(lines.size());
        QApplication::processEvents();
    }
    void resize(int width) {
        const QSize size(width, kViewSize.height());
        m_window.resize(size);
        m_view->widget()->setGeometry(QRect({}, size));
        QApplication::processEvents();
        m_arrivalPixels = 0;
    }

    // The height a QTextEdit would lay out for the lines held, from one arrival at the view's
    // width, as every arrival is the same.
    void reportHeld(const char* stage) {
        const qint64 lines = m_view->paragraphCount() - 1;
        if (m_arrivalPixels == 0 && lines >= kBlock) {
            m_arrivalPixels = arrivalHeight();
        }
        report(stage, m_fed, lines, m_arrivalPixels * static_cast<double>(lines) / kBlock);
    }

private:
    double arrivalHeight() const {
        const QPlainTextEdit& edit = *m_view->widget();
        QString text;
        for (QTextBlock block = edit.document()->begin(); block.blockNumber() < kBlock;
             block = block.next()) {
            text += block.text() + u'\n';
        }
        text.chop(1);
        QTextDocument document;
        document.setDefaultFont(edit.document()->defaultFont());
        document.setDefaultTextOption(edit.document()->defaultTextOption());
        document.setPlainText(text);
        document.setTextWidth(edit.viewport()->width());
        return document.size().height() - 2 * document.documentMargin();
    }

    const SystemClock m_clock;
    QWidget m_window;
    DailyLog m_log;
    QtRichTextView* m_view;
    Conversation m_conversation;
    std::vector<ConversationLine> m_arrival;
    qint64 m_fed = 0;
    double m_arrivalPixels = 0;
};

int client(Case c) {
    QTemporaryDir directory;
    QFile ini(directory.filePath(QStringLiteral("vxc.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Settings]\r\nMaxLines=0\r\n") < 0) {
        return kNoMeasurement;
    }
    ini.close();
    const bool longest = c == Case::ClientLongestNarrow;
    ClientView view(directory.path(), ini.fileName(),
                    longest ? kNarrowWindowPixels : kViewSize.width(),
                    arrivalOf(longest ? longestLines() : bench::sampleLines(kBlock)));
    switch (c) {
        case Case::ClientDeepBurst:
            view.feed(600);
            view.burst(100);
            break;
        case Case::ClientNarrowed:
            view.feed(200);
            view.resize(kNarrowPixels);
            break;
        case Case::ClientLongestNarrow:
            view.feed(200);
            break;
        default:
            break;
    }
    view.reportHeld("after");
    return 0;
}

struct Outcome {
    bool finished = false;
    qint64 fed = 0;
    qint64 lines = -1;
    double pixels = 0;
    double seconds = 0;
};

Outcome inChild(const char* program, Case c) {
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QString::fromLocal8Bit(program),
                {QStringLiteral("--child"), QString::number(static_cast<int>(c))});
    Outcome outcome;
    outcome.finished = child.waitForFinished(kChildMs) && child.exitCode() == 0;
    outcome.seconds = static_cast<double>(timer.elapsed()) / 1000;
    if (!outcome.finished) {
        child.kill();
        child.waitForFinished();
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() == 4) {
            outcome.fed = fields[1].toLongLong();
            outcome.lines = fields[2].toLongLong();
            outcome.pixels = fields[3].toDouble();
        }
    }
    return outcome;
}

int run(const char* program) {
    std::printf("Qt's layout ceiling, %.0f px (%s platform, %d-pixel fixed-pitch font, %d x %d)\n",
                kCeilingPixels, qPrintable(QGuiApplication::platformName()), kFontPixels,
                kViewSize.width(), kViewSize.height());
    std::printf("  %-52s %-9s %8s %8s %8s %12s %8s\n", "", "outcome", "seconds", "fed", "held",
                "height (px)", "/ ceiling");
    bool clientReturned = true;
    for (const Case c : kCases) {
        const Outcome outcome = inChild(program, c);
        if (outcome.lines < 0) {
            std::fprintf(stderr, "%s: no measurement\n", caseName(c));
            return kNoMeasurement;
        }
        // A stalled case shows where it stood before the pass that did not return.
        std::printf("  %-52s %-9s %8.1f %8lld %8lld %12.0f %8.2f\n", caseName(c),
                    outcome.finished ? "returned" : "stalled", outcome.seconds,
                    static_cast<long long>(outcome.fed), static_cast<long long>(outcome.lines),
                    outcome.pixels, outcome.pixels / kCeilingPixels);
        if (isClient(c)) {
            clientReturned = clientReturned && outcome.finished;
        }
    }
    std::printf("The client's view with MaxLines=0: %s\n",
                clientReturned ? "every case returned" : "a case STALLED");
    return clientReturned ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        const auto c = static_cast<Case>(std::atoi(argv[2]));
        return isClient(c) ? client(c) : bare(c);
    }
    if (argc != 1) {
        std::fprintf(stderr, "usage: %s\n", argv[0]);
        return 2;
    }
    return run(argv[0]);
}

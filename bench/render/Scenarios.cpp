#include "Scenarios.h"

#include "ResidentMemory.h"

#include "client/log/DailyLog.h"
#include "client/render/ArrivalNotifier.h"
#include "client/render/Conversation.h"
#include "client/render/ConversationLine.h"
#include "client/render/LineComposer.h"
#include "common/ShiftJis.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/Clock.h"
#include "platform/ui/FixedPitchFont.h"
#include "protocol/ServerBody.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <optional>
#include <span>

namespace voxen::bench {

namespace {

constexpr int kBurst = 100;
constexpr QSize kWindowSize{700, 450};
constexpr int kFontPixels = 14;

QColor toColor(BgrColour bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// A line as the client reads it from the server and as it draws it, composed before any clock
// runs.
struct Line {
    ConversationLine shown;
    std::vector<TextRun> runs;
};

std::vector<Line> composed(const std::vector<QString>& bodies) {
    std::vector<Line> lines;
    lines.reserve(bodies.size());
    for (const QString& body : bodies) {
        const ConversationLine shown = serverLine(wire::readServerBody(toShiftJis(body))).value();
        lines.push_back({shown, composeLine(shown, ColourScheme(), false).runs});
    }
    return lines;
}

// Something lines arrive at: a number of lines is one arrival.
class Sink {
public:
    Sink() { m_window.resize(kWindowSize); }
    virtual ~Sink() = default;

    void show(QWidget* view) {
        view->setFont(fixedPitchFont(kFontPixels));
        view->setGeometry(QRect({}, kWindowSize));
        m_window.show();
        QApplication::processEvents();
    }
    virtual void arrive(std::span<const Line> lines) = 0;

    // Lays out whatever the document still holds unlaid, so a measurement starts from rest.
    void settle() {
        for (QTextEdit* edit : m_window.findChildren<QTextEdit*>()) {
            edit->document()->documentLayout()->documentSize();
        }
        QApplication::processEvents();
    }

private:
    QWidget m_window;

protected:
    QWidget* window() { return &m_window; }
};

// A bare QTextEdit: the same styled runs the client draws, through one cursor at the end.
class FloorSink final : public Sink {
public:
    FloorSink(bool editBlocks, bool followEnd)
        : m_edit(new QTextEdit(window())), m_blocks(editBlocks), m_followEnd(followEnd) {
        m_edit->setReadOnly(true);
        m_edit->document()->setUndoRedoEnabled(false);
        m_cursor = QTextCursor(m_edit->document());
        show(m_edit);
    }

    void arrive(std::span<const Line> lines) override {
        if (m_blocks) {
            m_cursor.beginEditBlock();
        }
        for (const Line& line : lines) {
            m_cursor.movePosition(QTextCursor::End);
            for (const TextRun& run : line.runs) {
                QTextCharFormat format;
                format.setForeground(toColor(run.colour));
                format.setFontUnderline(run.underline);
                m_cursor.insertText(run.text, format);
            }
            m_cursor.insertBlock();
        }
        if (m_blocks) {
            m_cursor.endEditBlock();
        }
        if (m_followEnd) {
            m_edit->setTextCursor(m_cursor);
        }
    }

private:
    QTextEdit* m_edit;
    QTextCursor m_cursor;
    bool m_blocks;
    bool m_followEnd;
};

// The client's conversation as the main window builds it, logging into a temporary folder and
// asking whether to flash, as while the user works in another program.
class ClientSink final : public Sink {
public:
    // Limited, the conversation reads MaxLines from a vxc.ini without the key: the default.
    explicit ClientSink(bool limited)
        : m_view(new QtRichTextView(window())),
          m_log(m_clock, m_directory.path()),
          m_conversation(*m_view, m_log, ColourScheme(),
                         limited ? std::optional(settings()) : std::nullopt),
          m_notifier(*m_view, m_conversation, m_desktop, settings(), m_clock) {
        m_desktop.front = FrontWindow::Other;
        m_conversation.clear();
        show(m_view->widget());
    }

    void arrive(std::span<const Line> lines) override {
        std::vector<ConversationLine> shown;
        shown.reserve(lines.size());
        for (const Line& line : lines) {
            shown.push_back(line.shown);
        }
        m_conversation.showLines(shown);
    }

private:
    ClientSettings settings() const {
        return ClientSettings(ProfileFile(m_directory.filePath(QStringLiteral("vxc.ini"))));
    }

    QTemporaryDir m_directory;
    SystemClock m_clock;
    QtRichTextView* m_view;
    DailyLog m_log;
    Conversation m_conversation;
    FakeDesktopEdges m_desktop;
    ArrivalNotifier m_notifier;
};

std::unique_ptr<Sink> makeSink(Feed feed) {
    switch (feed) {
        case Feed::FloorPerLine:
            return std::make_unique<FloorSink>(false, true);
        case Feed::FloorBlocks:
            return std::make_unique<FloorSink>(true, true);
        case Feed::StillFloorPerLine:
            return std::make_unique<FloorSink>(false, false);
        case Feed::StillFloorBlocks:
            return std::make_unique<FloorSink>(true, false);
        case Feed::ClientLimitedPerLine:
            return std::make_unique<ClientSink>(true);
        case Feed::ClientPerLine:
        case Feed::ClientBurst:
            break;
    }
    return std::make_unique<ClientSink>(false);
}

int arrivalSize(Feed feed) {
    return feed == Feed::FloorPerLine || feed == Feed::StillFloorPerLine ||
                   feed == Feed::ClientPerLine || feed == Feed::ClientLimitedPerLine
               ? 1
               : kBurst;
}

void feedAll(Sink& sink, const std::vector<Line>& lines, int perArrival) {
    const std::span<const Line> all(lines);
    for (std::size_t at = 0; at < all.size(); at += static_cast<std::size_t>(perArrival)) {
        sink.arrive(all.subspan(
            at, std::min<std::size_t>(static_cast<std::size_t>(perArrival), all.size() - at)));
        QApplication::processEvents();
    }
}

}  // namespace

const char* feedName(Feed feed) {
    switch (feed) {
        case Feed::FloorPerLine:
            return "floor, one line per arrival";
        case Feed::FloorBlocks:
            return "floor, 100 lines per edit block";
        case Feed::StillFloorPerLine:
            return "floor not following the end, one per arrival";
        case Feed::StillFloorBlocks:
            return "floor not following the end, 100 per block";
        case Feed::ClientPerLine:
            return "client, one line per arrival";
        case Feed::ClientLimitedPerLine:
            return "client, one per arrival, view full at MaxLines";
        case Feed::ClientBurst:
            break;
    }
    return "client, 100 lines per arrival";
}

double linesPerSecond(Feed feed, const std::vector<QString>& lines, int before) {
    std::vector<QString> fillerText;
    for (int i = 0; i < before; ++i) {
        fillerText.push_back(lines[static_cast<std::size_t>(i) % lines.size()]);
    }
    const std::vector<Line> filler = composed(fillerText);
    const std::vector<Line> measured = composed(lines);
    const std::unique_ptr<Sink> sink = makeSink(feed);
    feedAll(*sink, filler, kBurst);
    sink->settle();
    QElapsedTimer timer;
    timer.start();
    feedAll(*sink, measured, arrivalSize(feed));
    return static_cast<double>(lines.size()) * 1e9 / static_cast<double>(timer.nsecsElapsed());
}

long residentGrowthKb(Feed feed, const std::vector<QString>& lines) {
    const std::vector<Line> all = composed(lines);
    const std::unique_ptr<Sink> sink = makeSink(feed);
    const long before = residentKb();
    feedAll(*sink, all, kBurst);
    return residentKb() - before;
}

}  // namespace voxen::bench

// What the shown conversation view paints when lines arrive one at a time: no more than changed,
// the newest line in sight, and the window always holds what a fresh paint of the view draws.
#include "ShownViewTest.h"

#include "platform/richtext/QtRichTextView.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <span>

namespace voxen {
namespace {

constexpr BgrColour kWhite = kShownText;

// Counts the paint events an object receives.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        m_paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    int m_paints = 0;
};

class ShownView : public ShownViewTest {
protected:
    void SetUp() override {
        ShownViewTest::SetUp();
        settle();
    }

    QScrollBar& scrollBar() const { return *edit().verticalScrollBar(); }

    // One arrival as the conversation shows it: appended in an update, the caret at the end.
    // Lines without a text given are numbered.
    void arrive(int lines, const QString& text = {}) {
        view().beginUpdate();
        for (int i = 0; i < lines; ++i) {
            const TextRun run{
                text.isEmpty() ? u"line %1 of the conversation"_qs.arg(m_lines++) : text, kWhite,
                false};
            view().appendLine(std::span(&run, 1));
            view().setCaret(view().length());
        }
        view().endUpdate();
        settle();
    }

    // Paints are posted, and an event that paints nothing may post one: passes of the event
    // loop until one has nothing to handle, so that no paint of one arrival is left to the next.
    static void settle() {
        QAbstractEventDispatcher* const loop = QAbstractEventDispatcher::instance();
        for (int pass = 0; pass < 100; ++pass) {
            if (!loop->processEvents(QEventLoop::AllEvents)) {
                return;
            }
        }
    }

    // The pixels of the view in the window, as painted so far.
    QImage shown() const {
        const QPoint at = edit().mapTo(&window(), QPoint(0, 0));
        return window()
            .screen()
            ->grabWindow(window().winId(), at.x(), at.y(), edit().width(), edit().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    QImage freshPaint() const {
        return edit().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

private:
    int m_lines = 0;
};

TEST_F(ShownView, ALineArrivingUnderALongConversationPaintsTheTextButNotTheSettledScrollBar) {
    arrive(1000);
    ASSERT_GE(scrollBar().value(), scrollBar().maximum() - 1) << "at the end but for its margin";
    const PaintCounter text(edit().viewport());
    const PaintCounter bar(&scrollBar());
    arrive(1);
    EXPECT_GT(text.paints(), 0) << "the new line is drawn";
    EXPECT_EQ(bar.paints(), 0) << "the slider neither moved nor shrank";
}

TEST_F(ShownView, TheArrivalThatOverflowsTheViewPaintsTheAppearingScrollBarOnce) {
    ASSERT_FALSE(scrollBar().isVisible());
    const PaintCounter bar(&scrollBar());
    arrive(20);
    ASSERT_TRUE(scrollBar().isVisible());
    EXPECT_EQ(bar.paints(), 1) << "drawn with the text that made it appear, and not again";
}

TEST_F(ShownView, TheNewestLineStaysInSightWhenTheAppearingScrollBarMakesTheLinesWrap) {
    // A line that fits the text's width beside no scroll bar but not beside one.
    const int wide =
        edit().viewport()->width() - 2 * static_cast<int>(edit().document()->documentMargin());
    const int narrow = wide - scrollBar().sizeHint().width();
    const QFontMetrics metrics(edit().font());
    QString line;
    while (metrics.horizontalAdvance(line) <= (wide + narrow) / 2) {
        line += u'x';
    }
    ASSERT_LT(metrics.horizontalAdvance(line), wide);
    arrive(30, line);
    ASSERT_TRUE(scrollBar().isVisible());
    EXPECT_TRUE(edit().viewport()->rect().contains(edit().cursorRect()))
        << "caret at " << edit().cursorRect().y() << " under a view " << edit().viewport()->height()
        << " high";
}

TEST_F(ShownView, TheScrollBarIsRepaintedWhenItsSliderShrinksOrMoves) {
    arrive(20);
    const PaintCounter bar(&scrollBar());
    arrive(1);
    EXPECT_GT(bar.paints(), 0) << "a short conversation's slider shrinks at each line";
    arrive(1000);
    const int settled = bar.paints();
    view().scroll(ScrollStep::PageUp);
    settle();
    EXPECT_GT(bar.paints(), settled) << "the slider moved up a page";
}

// Glyphs kept for every line would grow with the conversation; none kept would shape each
// arrival's lines again at every paint.
TEST_F(ShownView, OnlyTheNewestLinesKeepTheirGlyphsAfterBeingShown) {
    for (int line = 0; line < 400; ++line) {
        arrive(1);
    }
    arrive(200);
    QTextDocument& document = *edit().document();
    const int newest = document.blockCount() - 1 - 256;  // the newest 256 lines
    int shownOlderKeeping = 0;
    int newestNotKeeping = 0;
    // The first paragraph came from setText, not from an arrival.
    for (QTextBlock block = document.begin().next(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        if (block.blockNumber() < newest) {
            shownOlderKeeping += layout.cacheEnabled() || layout.lineCount() > 0 ? 1 : 0;
        } else {
            newestNotKeeping += layout.cacheEnabled() ? 0 : 1;
        }
    }
    EXPECT_EQ(shownOlderKeeping, 0) << "older lines, every one shown once, hold no glyphs";
    EXPECT_EQ(newestNotKeeping, 1) << "only the empty last paragraph was never appended";
}

TEST_F(ShownView, TheWindowShowsWhatAFreshPaintDrawsWhileLinesArrive) {
    // From an empty view while the slider shrinks to its least length, then at the end of a long
    // conversation, after a page up, and once a burst has gone in.
    for (int line = 0; line < 300; ++line) {
        arrive(1);
        ASSERT_EQ(shown(), freshPaint()) << "after line " << line;
    }
    view().scroll(ScrollStep::PageUp);
    settle();
    EXPECT_EQ(shown(), freshPaint()) << "a page up";
    arrive(1);
    EXPECT_EQ(shown(), freshPaint()) << "a line after the page up";
    arrive(500);
    EXPECT_EQ(shown(), freshPaint()) << "a burst";
    arrive(1);
    EXPECT_EQ(shown(), freshPaint()) << "a line after the burst";
}

}  // namespace
}  // namespace voxen

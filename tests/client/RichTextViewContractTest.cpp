// What the client logic relies on from a conversation view, run against the Qt view and
// the fake alike.
#include "platform/richtext/FakeRichTextView.h"
#include "platform/richtext/QtRichTextView.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace voxen {
namespace {

constexpr BgrColour kRed = 0x0000FF;
constexpr BgrColour kBlue = 0xFF0000;
constexpr BgrColour kWhite = 0xFFFFFF;

struct ViewMaker {
    const char* name;
    std::function<RichTextView*(QWidget*)> make;
};

class RichTextViewContract : public ::testing::TestWithParam<ViewMaker> {
protected:
    void SetUp() override {
        m_view = GetParam().make(&m_parent);
        m_owned.reset(m_view->parent() == nullptr ? m_view : nullptr);
        m_view->setColours(kWhite, 0);
        m_view->setText(u"\r\n");
    }

    RichTextView& view() { return *m_view; }

    void append(QStringView text, BgrColour colour = kWhite, bool underline = false) {
        const TextRun run{text.toString(), colour, underline};
        view().appendLine(std::span(&run, 1));
    }

private:
    QWidget m_parent;
    RichTextView* m_view = nullptr;
    std::unique_ptr<RichTextView> m_owned;
};

TEST_P(RichTextViewContract, TextStartsAsOneBreakAndEachLineAddsItsTextAndABreak) {
    EXPECT_EQ(view().length(), 2);
    EXPECT_EQ(view().text(), u"\r\n");
    append(u"abc");
    append(u"");
    append(u"日本語");
    EXPECT_EQ(view().text(), u"\r\nabc\r\n\r\n日本語\r\n");
    EXPECT_EQ(view().length(), view().text().size());
    EXPECT_EQ(view().paragraphCount(), 5);
}

TEST_P(RichTextViewContract, SetTextTurnsLoneLineBreaksIntoSpaces) {
    view().setText(u"a\rb\nc\r\nd");
    EXPECT_EQ(view().text(), u"a b c\r\nd");
    EXPECT_EQ(view().paragraphCount(), 2);
}

TEST_P(RichTextViewContract, CaretIndexesCountABreakAsTwoCharacters) {
    append(u"ab");
    append(u"cd");  // "\r\nab\r\ncd\r\n"
    struct Case {
        qint64 set;
        qint64 read;
    };
    const Case cases[] = {
        {0, 0}, {1, 2},  // between CR and LF: the start of the next paragraph
        {2, 2}, {3, 3}, {4, 4}, {5, 6}, {6, 6}, {8, 8}, {10, 10}, {11, 10}, {-5, 0},
    };
    for (const Case& c : cases) {
        view().setCaret(c.set);
        EXPECT_EQ(view().caret(), c.read) << "set " << c.set;
        EXPECT_EQ(view().selectionLength(), 0) << "set " << c.set;
    }
}

TEST_P(RichTextViewContract, SelectionRunsFromTheCaretAndIsClippedAtTheEnd) {
    append(u"ab");
    append(u"cd");
    struct Case {
        qint64 caret;
        qint64 length;
        qint64 selected;
    };
    const Case cases[] = {
        {2, 2, 2},    // "ab"
        {3, 2, 3},    // "b" and the whole break
        {6, 100, 4},  // clipped: "cd\r\n"
        {10, 1, 0},
    };
    for (const Case& c : cases) {
        view().setCaret(c.caret);
        view().setSelectionLength(c.length);
        EXPECT_EQ(view().caret(), c.caret);
        EXPECT_EQ(view().selectionLength(), c.selected) << "caret " << c.caret;
    }
}

TEST_P(RichTextViewContract, ParagraphRunsKeepColoursAndUnderlinesAndMergeRepeats) {
    const std::vector<TextRun> runs = {
        {u"10:19"_qs, kBlue, false},
        {u" see "_qs, kWhite, false},
        {u"x"_qs, kWhite, false},
        {u"http://a"_qs, kRed, true},
    };
    view().appendLine(runs);
    const std::vector<TextRun> expected = {
        {u"10:19"_qs, kBlue, false}, {u" see x"_qs, kWhite, false}, {u"http://a"_qs, kRed, true}};
    EXPECT_EQ(view().paragraphRuns(1), expected);
    EXPECT_TRUE(view().paragraphRuns(0).empty());
    EXPECT_TRUE(view().paragraphRuns(2).empty());
}

TEST_P(RichTextViewContract, ChangedIsRaisedOncePerLineAndForSetText) {
    QSignalSpy changes(&view(), &RichTextView::changed);
    append(u"a");
    view().beginUpdate();
    append(u"b");
    append(u"c");
    view().endUpdate();
    EXPECT_EQ(changes.count(), 3);
    view().setText(u"\r\n");
    EXPECT_EQ(changes.count(), 4);
}

TEST_P(RichTextViewContract, CaretSetDuringAnUpdateReadsBackAndHoldsAfterIt) {
    view().beginUpdate();
    view().beginUpdate();
    append(u"first");
    view().setCaret(view().length());
    EXPECT_EQ(view().caret(), 9);
    view().endUpdate();
    append(u"second");
    view().setCaret(3);
    view().setSelectionLength(2);
    view().endUpdate();
    EXPECT_EQ(view().caret(), 3);
    EXPECT_EQ(view().selectionLength(), 2);
}

TEST_P(RichTextViewContract, IndexesStayExactFarBeyondSixteenBits) {
    const QString line(70, u'x');
    for (int i = 0; i < 2000; ++i) {
        append(line);
    }
    const qint64 start = view().length();
    append(u"target");
    EXPECT_GT(start, 140000);
    EXPECT_EQ(view().text().mid(start, 6), u"target");
    view().setCaret(start + 3);
    EXPECT_EQ(view().caret(), start + 3);
    view().setCaret(start - 1);
    EXPECT_EQ(view().caret(), start);
}

TEST_P(RichTextViewContract, ASliceReadsAsTheSameRangeOfTheWholeText) {
    append(u"ab");
    append(u"日本");  // "\r\nab\r\n日本\r\n"
    struct Case {
        qint64 from;
        qint64 count;
    };
    const Case cases[] = {
        {0, 0}, {0, 3},   {2, 2}, {3, 4},  {4, 1},  {5, 3},  // from the LF of a break
        {6, 2}, {6, 100}, {9, 1}, {10, 5}, {-3, 4}, {3, -1}, {0, 100},
    };
    const QString all = view().text();
    for (const Case& c : cases) {
        EXPECT_EQ(view().textSlice(c.from, c.count),
                  all.mid(std::max<qint64>(c.from, 0), std::max<qint64>(c.count, 0)))
            << "from " << c.from << " count " << c.count;
    }
}

TEST_P(RichTextViewContract, RemovingTheFirstParagraphsMovesEveryIndexDownByWhatWent) {
    append(u"one");
    append(u"two", kRed, true);
    append(u"three");  // "\r\none\r\ntwo\r\nthree\r\n"
    QSignalSpy changes(&view(), &RichTextView::changed);
    view().setCaret(8);  // "wo\r\nth"
    view().setSelectionLength(6);
    EXPECT_EQ(view().removeFirstParagraphs(2), 7);
    EXPECT_EQ(view().text(), u"two\r\nthree\r\n");
    EXPECT_EQ(view().paragraphCount(), 3);
    EXPECT_EQ(view().paragraphRuns(0), (std::vector<TextRun>{{u"two"_qs, kRed, true}}));
    EXPECT_EQ(view().caret(), 1);
    EXPECT_EQ(view().selectionLength(), 6);
    EXPECT_EQ(view().textSlice(view().caret(), view().selectionLength()), u"wo\r\nth");
    EXPECT_EQ(changes.count(), 0);
    append(u"four");
    EXPECT_EQ(view().text(), u"two\r\nthree\r\nfour\r\n");
}

TEST_P(RichTextViewContract, ASelectionPartlyRemovedKeepsWhatIsLeftAndTheLastParagraphStays) {
    append(u"one");
    append(u"two");  // "\r\none\r\ntwo\r\n"
    view().setCaret(3);
    view().setSelectionLength(6);  // "ne\r\ntw"
    EXPECT_EQ(view().removeFirstParagraphs(2), 7);
    EXPECT_EQ(view().caret(), 0);
    EXPECT_EQ(view().selectionLength(), 2);
    EXPECT_EQ(view().removeFirstParagraphs(0), 0);
    EXPECT_EQ(view().removeFirstParagraphs(100), 5) << "all but the last, empty paragraph";
    EXPECT_EQ(view().text(), u"");
    EXPECT_EQ(view().paragraphCount(), 1);
    EXPECT_EQ(view().caret(), 0);
    EXPECT_EQ(view().removeFirstParagraphs(1), 0);
}

TEST_P(RichTextViewContract, ACaretSetDuringAnUpdateFollowsARemovalAfterIt) {
    append(u"one");
    view().beginUpdate();
    append(u"two");
    view().setCaret(view().length());
    view().endUpdate();
    EXPECT_EQ(view().removeFirstParagraphs(1), 2);
    EXPECT_EQ(view().caret(), view().length());
    EXPECT_EQ(view().caret(), 10);
}

INSTANTIATE_TEST_SUITE_P(
    Views, RichTextViewContract,
    ::testing::Values(
        ViewMaker{"Qt",
                  [](QWidget* parent) -> RichTextView* { return new QtRichTextView(parent); }},
        ViewMaker{"Fake", [](QWidget*) -> RichTextView* { return new FakeRichTextView(); }}),
    [](const ::testing::TestParamInfo<ViewMaker>& param) { return param.param.name; });

// Only the widget shows whether the caret reached it once the update was over.
TEST(QtRichTextView, TheWidgetsCaretFollowsOnlyAfterTheUpdate) {
    QWidget parent;
    QtRichTextView view(&parent);
    view.setText(u"\r\n");
    view.beginUpdate();
    const TextRun run{u"line"_qs, kWhite, false};
    view.appendLine(std::span(&run, 1));
    view.setCaret(view.length());
    EXPECT_EQ(view.widget()->textCursor().position(), 0);
    view.endUpdate();
    EXPECT_EQ(view.widget()->textCursor().position(), view.positionOfIndex(view.length()));
    EXPECT_TRUE(view.widget()->textCursor().atEnd());
}

}  // namespace
}  // namespace voxen

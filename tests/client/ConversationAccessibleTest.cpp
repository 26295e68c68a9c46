// What assistive technology reads from the shown conversation view: where each character is at
// any scroll position, and otherwise what Qt reports for a plain text edit in the same state.
#include "ShownViewTest.h"

#include "platform/richtext/QtRichTextView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <vector>

// Failure messages show where on the screen.
inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << '(' << point.x() << ", " << point.y() << ')';
}

namespace voxen {
namespace {

constexpr BgrColour kWhite = kShownText;
constexpr BgrColour kRed = 0x0000FF;
constexpr BgrColour kLink = 0xFF9900;

QAccessibleTextInterface& textOf(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    EXPECT_NE(accessible, nullptr);
    QAccessibleTextInterface* text = accessible->textInterface();
    EXPECT_NE(text, nullptr);
    return *text;
}

class ShownConversation : public ShownViewTest {
protected:
    QAccessibleTextInterface& text() const { return textOf(&edit()); }

    // Lines of several runs as the conversation writes them, every tenth long enough to wrap.
    void arrive(int lines) {
        view().beginUpdate();
        for (int i = 0; i < lines; ++i, ++m_lines) {
            const QString tail = m_lines % 10 == 0 ? u" and on"_qs.repeated(20) : QString();
            const TextRun runs[] = {
                {u"12:%1 Alice > "_qs.arg(m_lines % 60, 2, 10, QChar(u'0')), kWhite, false},
                {u"見て http://example.com/%1"_qs.arg(m_lines), kLink, true},
                {u" 行 %1%2"_qs.arg(m_lines).arg(tail), kRed, false},
            };
            view().appendLine(runs);
        }
        view().setCaret(view().length());
        view().endUpdate();
        QCoreApplication::processEvents();
    }

    // Document positions whose character the viewport shows whole: the first, a middle and the
    // last of every shown line's paragraph.
    std::vector<int> shownPositions() const {
        std::vector<int> positions;
        const QRect area = edit().viewport()->rect();
        for (QTextBlock block = edit().document()->begin(); block.isValid(); block = block.next()) {
            for (const int inBlock : {0, block.length() / 2, block.length() - 2}) {
                QTextCursor cursor(block);
                cursor.setPosition(block.position() + std::max(inBlock, 0));
                if (block.length() > 1 && area.contains(edit().cursorRect(cursor))) {
                    positions.push_back(cursor.position());
                }
            }
        }
        return positions;
    }

private:
    int m_lines = 0;
};

TEST_F(ShownConversation, CharacterExtentsAreWhereTheViewShowsTheCharacterAtAnyScrollPosition) {
    arrive(300);
    struct Place {
        const char* name;
        std::function<void(QtRichTextView&)> go;
    };
    const Place places[] = {
        {"at the end", [](QtRichTextView&) {}},
        {"a page up", [](QtRichTextView& v) { v.scroll(ScrollStep::PageUp); }},
        {"five more lines up",
         [](QtRichTextView& v) {
             for (int i = 0; i < 5; ++i) {
                 v.scroll(ScrollStep::LineUp);
             }
         }},
        {"at the top", [](QtRichTextView& v) { v.setCaret(0); }},
    };
    for (const Place& place : places) {
        place.go(view());
        QCoreApplication::processEvents();
        const std::vector<int> positions = shownPositions();
        ASSERT_FALSE(positions.empty()) << place.name;
        for (const int position : positions) {
            QTextCursor cursor(edit().document());
            cursor.setPosition(position);
            const QRect caret = edit().cursorRect(cursor);
            const QRect character = text().characterRect(position);
            const QString where =
                u"%1, position %2"_qs.arg(QLatin1String(place.name)).arg(position);
            EXPECT_EQ(character.topLeft(), edit().viewport()->mapToGlobal(caret.topLeft()))
                << where.toStdString();
            EXPECT_EQ(character.height(), caret.height()) << where.toStdString();
            EXPECT_GT(character.width(), 0) << where.toStdString();
            EXPECT_EQ(text().offsetAtPoint(character.center()), position) << where.toStdString();
        }
    }
}

TEST_F(ShownConversation, NoOffsetLiesOutsideTheViewport) {
    arrive(300);
    const QRect area(edit().viewport()->mapToGlobal(QPoint()), edit().viewport()->size());
    for (const QPoint outside : {area.topLeft() - QPoint(1, 1), area.bottomRight() + QPoint(1, 1),
                                 QPoint(area.center().x(), area.top() - 5)}) {
        EXPECT_EQ(text().offsetAtPoint(outside), -1) << outside.x() << "," << outside.y();
    }
}

TEST_F(ShownConversation, ScrollingToARangeShowsItWholeAndLeavesAShownOneAlone) {
    arrive(300);
    QScrollBar& bar = *edit().verticalScrollBar();
    const auto shown = [this](int position) {
        QTextCursor cursor(edit().document());
        cursor.setPosition(position);
        return edit().viewport()->rect().contains(edit().cursorRect(cursor));
    };
    const QTextDocument& document = *edit().document();
    struct Range {
        const char* name;
        int start;
        int end;
    };
    const Range ranges[] = {
        {"near the top", document.findBlockByNumber(3).position(),
         document.findBlockByNumber(4).position() + 5},
        {"a wrapped paragraph in the middle", document.findBlockByNumber(151).position(),
         document.findBlockByNumber(151).position() + document.findBlockByNumber(151).length() - 1},
        {"near the end", document.findBlockByNumber(290).position() + 2,
         document.findBlockByNumber(291).position() + 4},
    };
    for (const Range& range : ranges) {
        for (const int from : {bar.minimum(), bar.maximum() / 2, bar.maximum()}) {
            bar.setValue(from);
            text().scrollToSubstring(range.start, range.end);
            EXPECT_TRUE(shown(range.start) && shown(range.end))
                << range.name << " from " << from << ", now at " << bar.value();
            const int settled = bar.value();
            text().scrollToSubstring(range.start, range.end);
            EXPECT_EQ(bar.value(), settled) << range.name << " a second time";
        }
    }
}

// A plain text edit beside the view, holding a copy of its text and formats, and the same
// caret and selection: Qt's own interface reads it.
class BesideQtsOwn : public ShownConversation {
protected:
    void copyToPlain() {
        auto* copy = edit().document()->clone(&m_plain);
        copy->setDocumentLayout(new QPlainTextDocumentLayout(copy));
        m_plain.setDocument(copy);
        m_plain.setReadOnly(edit().isReadOnly());
        m_plain.setTextInteractionFlags(edit().textInteractionFlags());
        m_plain.setFont(edit().font());
        m_plain.setGeometry(edit().geometry());
        QTextCursor cursor(copy);
        cursor.setPosition(edit().textCursor().anchor());
        cursor.setPosition(edit().textCursor().position(), QTextCursor::KeepAnchor);
        m_plain.setTextCursor(cursor);
        m_plain.setAccessibleName(edit().accessibleName());
        m_plain.setAccessibleDescription(edit().accessibleDescription());
    }

    QPlainTextEdit& plain() { return m_plain; }

    // At every character, the cursor's, the last and the out-of-range asks IAccessible2 makes.
    void expectAttributesAsQts() {
        QAccessibleTextInterface& ours = text();
        QAccessibleTextInterface& qts = textOf(&m_plain);
        const int count = ours.characterCount();
        for (int offset = -3; offset <= count + 1; ++offset) {
            int ourStart = 0;
            int ourEnd = 0;
            int qtStart = 0;
            int qtEnd = 0;
            const QString described = ours.attributes(offset, &ourStart, &ourEnd);
            const QString where = u"offset %1 in \"%2\""_qs.arg(offset).arg(
                edit().document()->findBlock(std::max(offset, 0)).text());
            EXPECT_EQ(described.toStdString(),
                      qts.attributes(offset, &qtStart, &qtEnd).toStdString())
                << where.toStdString();
            EXPECT_EQ(ourStart, qtStart) << where.toStdString();
            EXPECT_EQ(ourEnd, qtEnd) << where.toStdString();
        }
    }

private:
    QPlainTextEdit m_plain{&window()};
};

TEST_F(BesideQtsOwn, TextFormatsAndStateAreReadAsQtReadsThem) {
    arrive(20);
    edit().setAccessibleName(u"会話"_qs);
    edit().setAccessibleDescription(u"the conversation"_qs);
    copyToPlain();
    QAccessibleInterface& ours = *QAccessible::queryAccessibleInterface(&edit());
    QAccessibleInterface& qts = *QAccessible::queryAccessibleInterface(&plain());
    EXPECT_EQ(ours.role(), qts.role());
    // Each with the focus, as the state tells it.
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    edit().setFocus();
    const QAccessible::State ourState = ours.state();
    plain().setFocus();
    EXPECT_TRUE(ourState.focused);
    EXPECT_EQ(ourState, qts.state());
    for (const QAccessible::Text kind :
         {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help}) {
        EXPECT_EQ(ours.text(kind), qts.text(kind)) << kind;
    }
    QAccessibleTextInterface& ourText = text();
    QAccessibleTextInterface& qtText = textOf(&plain());
    ASSERT_EQ(ourText.characterCount(), qtText.characterCount());
    EXPECT_EQ(ourText.cursorPosition(), qtText.cursorPosition());
    const int count = ourText.characterCount();
    EXPECT_EQ(ourText.text(0, count), qtText.text(0, count));
    expectAttributesAsQts();
}

TEST_F(BesideQtsOwn, TextAroundAnOffsetIsCutAsQtCutsIt) {
    arrive(20);
    view().setCaret(0);
    copyToPlain();
    QAccessibleTextInterface& ours = text();
    QAccessibleTextInterface& qts = textOf(&plain());
    using Cut =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const Cut cuts[] = {&QAccessibleTextInterface::textBeforeOffset,
                        &QAccessibleTextInterface::textAtOffset,
                        &QAccessibleTextInterface::textAfterOffset};
    const QAccessible::TextBoundaryType boundaries[] = {
        QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};
    const int count = ours.characterCount();
    for (const Cut cut : cuts) {
        for (const QAccessible::TextBoundaryType boundary : boundaries) {
            for (int offset = 0; offset <= count; offset += 7) {
                int ourStart = -1;
                int ourEnd = -1;
                int qtStart = -1;
                int qtEnd = -1;
                const QString ourCut = (ours.*cut)(offset, boundary, &ourStart, &ourEnd);
                EXPECT_EQ(ourCut.toStdString(),
                          (qts.*cut)(offset, boundary, &qtStart, &qtEnd).toStdString())
                    << "boundary " << boundary << " offset " << offset;
                EXPECT_EQ(ourStart, qtStart) << "boundary " << boundary << " offset " << offset;
                EXPECT_EQ(ourEnd, qtEnd) << "boundary " << boundary << " offset " << offset;
            }
        }
    }
}

TEST_F(BesideQtsOwn, EveryFormatIsDescribedAsQtDescribesIt) {
    struct Paragraph {
        const char* name;
        QString text;
        std::function<void(QTextCharFormat&, QTextBlockFormat&)> format;
    };
    std::vector<Paragraph> paragraphs = {
        {"bold", u"bold"_qs, [](auto& c, auto&) { c.setFontWeight(QFont::Bold); }},
        {"light", u"light"_qs, [](auto& c, auto&) { c.setFontWeight(QFont::Light); }},
        {"italic", u"italic"_qs, [](auto& c, auto&) { c.setFontItalic(true); }},
        {"oblique", u"oblique"_qs,
         [](auto& c, auto&) {
             QFont font;
             font.setStyle(QFont::StyleOblique);
             c.setFont(font);
         }},
        {"subscript", u"sub"_qs,
         [](auto& c, auto&) { c.setVerticalAlignment(QTextCharFormat::AlignSubScript); }},
        {"superscript", u"super"_qs,
         [](auto& c, auto&) { c.setVerticalAlignment(QTextCharFormat::AlignSuperScript); }},
        {"a background", u"on grey"_qs, [](auto& c, auto&) { c.setBackground(Qt::gray); }},
        {"a gradient", u"gradient"_qs,
         [](auto& c, auto&) { c.setForeground(QLinearGradient(0, 0, 10, 10)); }},
        {"a family to escape", u"family"_qs,
         [](auto& c, auto&) { c.setFontFamilies({u"Odd\\;Name:With,Some=\"Marks"_qs}); }},
        {"a fractional size", u"12.5pt"_qs, [](auto& c, auto&) { c.setFontPointSize(12.5); }},
        {"a size in pixels", u"20px"_qs,
         [](auto& c, auto&) {
             QFont font;
             font.setPixelSize(20);
             c.setFont(font);
         }},
        {"underlined by its font", u"font underline"_qs,
         [](auto& c, auto&) {
             QFont font;
             font.setUnderline(true);
             c.setFont(font, QTextCharFormat::FontPropertiesSpecifiedOnly);
         }},
        {"right to left", u"مرحبا بالعالم"_qs,
         [](auto&, auto& b) { b.setLayoutDirection(Qt::RightToLeft); }},
        {"an empty paragraph", QString(), [](auto& c, auto&) { c.setForeground(Qt::red); }},
    };
    for (const auto style :
         {QTextCharFormat::SingleUnderline, QTextCharFormat::DashUnderline,
          QTextCharFormat::DotLine, QTextCharFormat::DashDotLine, QTextCharFormat::DashDotDotLine,
          QTextCharFormat::WaveUnderline, QTextCharFormat::SpellCheckUnderline}) {
        paragraphs.push_back({"an underline style", u"underline %1"_qs.arg(style),
                              [style](auto& c, auto&) { c.setUnderlineStyle(style); }});
    }
    const Qt::Alignment alignments[] = {Qt::AlignLeft,
                                        Qt::AlignRight,
                                        Qt::AlignHCenter,
                                        Qt::AlignJustify,
                                        Qt::AlignLeft | Qt::AlignAbsolute,
                                        Qt::AlignTrailing};
    for (const Qt::Alignment alignment : alignments) {
        paragraphs.push_back({"an alignment", u"aligned %1"_qs.arg(alignment),
                              [alignment](auto&, auto& b) { b.setAlignment(alignment); }});
    }
    QTextCursor cursor(edit().document());
    cursor.movePosition(QTextCursor::End);
    for (const Paragraph& paragraph : paragraphs) {
        QTextCharFormat character;
        QTextBlockFormat block;
        paragraph.format(character, block);
        cursor.insertBlock(block, character);
        cursor.insertText(u"plain "_qs);
        cursor.insertText(paragraph.text, character);
    }
    copyToPlain();
    expectAttributesAsQts();
}

TEST_F(BesideQtsOwn, TheSelectionMadeInTheViewIsReported) {
    arrive(20);
    struct Selection {
        qint64 caret;
        qint64 length;
    };
    const Selection selections[] = {{0, 0}, {2, 5}, {30, 40}, {view().length() - 3, 3}};
    for (const Selection& selection : selections) {
        view().setCaret(selection.caret);
        view().setSelectionLength(selection.length);
        copyToPlain();
        int ourStart = -1;
        int ourEnd = -1;
        int qtStart = -1;
        int qtEnd = -1;
        text().selection(0, &ourStart, &ourEnd);
        textOf(&plain()).selection(0, &qtStart, &qtEnd);
        const int expectedCount = selection.length > 0 ? 1 : 0;
        EXPECT_EQ(text().selectionCount(), expectedCount) << selection.caret;
        EXPECT_EQ(textOf(&plain()).selectionCount(), expectedCount) << selection.caret;
        EXPECT_EQ(ourStart, qtStart) << selection.caret;
        EXPECT_EQ(ourEnd, qtEnd) << selection.caret;
        if (selection.length > 0) {
            EXPECT_EQ(ourStart, view().positionOfIndex(selection.caret));
            EXPECT_EQ(ourEnd, view().positionOfIndex(selection.caret + selection.length));
            EXPECT_EQ(
                text().text(ourStart, ourEnd),
                view().textSlice(selection.caret, selection.length).replace(u"\r\n"_qs, u"\n"_qs));
        }
    }
}

}  // namespace
}  // namespace voxen

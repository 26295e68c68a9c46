#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace voxen {

// A colour as the settings files hold it: 0xBBGGRR, blue in the high byte.
using BgrColour = quint32;

// Characters that share one colour and underline.
struct TextRun {
    QString text;
    BgrColour colour = 0;
    bool underline = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

enum class ScrollStep { LineUp, LineDown, PageUp, PageDown };

// The conversation view. Every index counts characters of the plain text from 0, and a paragraph
// break counts as the two characters "\r\n" whatever the widget counts, so positions recorded
// for links and caret positions of clicks agree at any length. An index between the CR and the
// LF of a break is taken as the start of the next paragraph.
class RichTextView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual qint64 length() const = 0;
    // The whole text with "\r\n" between paragraphs; costs a copy of everything.
    virtual QString text() const = 0;
    // Replaces everything with plain text in the default colour; "\r\n" breaks a paragraph, and
    // a lone CR or LF becomes a space.
    virtual void setText(QStringView text) = 0;
    // The characters from the index on, at most count of them, as text() numbers them; costs
    // only what it returns.
    virtual QString textSlice(qint64 from, qint64 count) const = 0;

    virtual qint64 caret() const = 0;
    // Moves the caret, clipped to 0..length(), and collapses the selection there.
    virtual void setCaret(qint64 index) = 0;
    virtual qint64 selectionLength() const = 0;
    // Selects from the caret, clipped at the end.
    virtual void setSelectionLength(qint64 length) = 0;

    // Adds the runs at the end of the text, followed by a paragraph break. The runs hold no CR or
    // LF. Costs the same however long the text already is.
    virtual void appendLine(std::span<const TextRun> runs) = 0;
    // Removes the first paragraphs with their breaks, never the last one, and returns the
    // characters removed: every index after them moves down by as much, and the caret and the
    // selection stay on their text, clipped to what is left. Raises no changed(): lines go only
    // as others come. Call it outside an update, in which the whole text would be laid out anew.
    virtual qint64 removeFirstParagraphs(qint64 count) = 0;
    // Appends between these are laid out and painted once, at the outermost endUpdate().
    virtual void beginUpdate() = 0;
    virtual void endUpdate() = 0;

    // Paragraphs are numbered from 0; the runs of one, merged where the format repeats.
    virtual qint64 paragraphCount() const = 0;
    virtual std::vector<TextRun> paragraphRuns(qint64 paragraph) const = 0;

    // The default text colour (setText, empty selections) and the whole view's background.
    virtual void setColours(BgrColour text, BgrColour background) = 0;
    // Moves the visible part; the caret stays.
    virtual void scroll(ScrollStep step) = 0;

Q_SIGNALS:
    // After every change of the content: once per appended line, and after setText.
    void changed();
    // The caret already reflects the click.
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void focusEntered();
    void pointerMoved();
};

// A selection from anchor over length characters once the first `removed` characters are gone:
// the same text, clipped to what is left. Returns the new anchor and length.
inline std::pair<qint64, qint64> selectionAfterRemoval(qint64 anchor, qint64 length,
                                                       qint64 removed) {
    const qint64 from = std::max<qint64>(anchor - removed, 0);
    return {from, std::max<qint64>(anchor + length - removed, 0) - from};
}

// Calls paragraph(text, isFirst) for each paragraph of a plain text whose breaks are "\r\n". A
// lone CR or LF becomes a space, so that every view numbers the text the same way.
template <typename ParagraphFunction>
void forEachParagraph(QStringView text, ParagraphFunction paragraph) {
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype to = text.indexOf(u"\r\n", from);
        if (to < 0) {
            to = text.size();
        }
        QString piece = text.sliced(from, to - from).toString();
        piece.replace(u'\r', u' ').replace(u'\n', u' ');
        paragraph(piece, from == 0);
        from = to + 2;
    }
}

}  // namespace voxen

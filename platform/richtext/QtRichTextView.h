#pragma once

#include "platform/richtext/RichTextView.h"

#include <QTextCursor>

class QTextDocument;
class QPlainTextEdit;
class QWidget;

namespace voxen {

// The conversation view on a read-only QPlainTextEdit whose text the user can still select and
// copy. Lines go in through one cursor kept at the end, so an append never touches earlier
// paragraphs; the widget is the QObject parent of this object.
class QtRichTextView final : public RichTextView {
    Q_OBJECT
public:
    explicit QtRichTextView(QWidget* parent);

    QPlainTextEdit* widget() const { return m_edit; }

    qint64 length() const override;
    QString text() const override;
    void setText(QStringView text) override;
    QString textSlice(qint64 from, qint64 count) const override;
    qint64 caret() const override;
    void setCaret(qint64 index) override;
    qint64 selectionLength() const override;
    void setSelectionLength(qint64 length) override;
    void appendLine(std::span<const TextRun> runs) override;
    // The widget moves every paragraph left up, so removing many at once costs about as much as
    // removing one.
    qint64 removeFirstParagraphs(qint64 count) override;
    void beginUpdate() override;
    void endUpdate() override;
    qint64 paragraphCount() const override;
    std::vector<TextRun> paragraphRuns(qint64 paragraph) const override;
    void setColours(BgrColour text, BgrColour background) override;
    void scroll(ScrollStep step) override;

    // The two numberings: the document counts a paragraph break as one character.
    qint64 indexOfPosition(int position) const;
    int positionOfIndex(qint64 index) const;

private:
    // The number of the last paragraph that starts at or before the index.
    int paragraphOfIndex(qint64 index) const;
    void applySelection(qint64 anchor, qint64 length);
    // The newest lines keep their glyphs between paints and older ones give theirs up; the last
    // `appended` lines have just come.
    void keepNewestShapes(int appended);
    // Shows or hides the scroll bar as the changes so far need, unless more are coming.
    void placeScrollBarUnlessUpdating();

    QPlainTextEdit* m_edit;
    QTextDocument* m_document;
    QTextCursor m_end;
    BgrColour m_textColour = 0xFFFFFF;
    int m_updateDepth = 0;
    // The paragraphs from this one to the last line keep their glyphs.
    int m_firstShaped = 0;
    int m_appendedInUpdate = 0;
    // While updating, the caret and selection wait here and reach the widget once.
    qint64 m_pendingAnchor = -1;
    qint64 m_pendingLength = 0;
};

}  // namespace voxen

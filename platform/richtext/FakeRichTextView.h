#pragma once

#include "platform/richtext/RichTextView.h"

namespace voxen {

// A view without a widget, for logic tests: the text in the view's own numbering and every
// paragraph's runs, plus what the logic asked of it.
class FakeRichTextView final : public RichTextView {
    Q_OBJECT
public:
    FakeRichTextView();

    qint64 length() const override { return m_text.size(); }
    QString text() const override { return m_text; }
    void setText(QStringView text) override;
    QString textSlice(qint64 from, qint64 count) const override;
    qint64 caret() const override { return m_caret; }
    void setCaret(qint64 index) override;
    qint64 selectionLength() const override { return m_selected; }
    void setSelectionLength(qint64 length) override;
    void appendLine(std::span<const TextRun> runs) override;
    qint64 removeFirstParagraphs(qint64 count) override;
    void beginUpdate() override { ++m_updateDepth; }
    void endUpdate() override;
    qint64 paragraphCount() const override { return static_cast<qint64>(m_paragraphs.size()); }
    std::vector<TextRun> paragraphRuns(qint64 paragraph) const override;
    void setColours(BgrColour text, BgrColour background) override;
    void scroll(ScrollStep step) override { m_scrolls.push_back(step); }

    // Outermost updates that have ended.
    int updatesEnded() const { return m_updatesEnded; }
    const std::vector<ScrollStep>& scrolls() const { return m_scrolls; }

private:
    // An index between the CR and LF of a break stands before the next paragraph, as in a
    // document that holds a break as one character.
    qint64 snapped(qint64 index) const;

    QString m_text;
    std::vector<std::vector<TextRun>> m_paragraphs;
    qint64 m_caret = 0;
    qint64 m_selected = 0;
    BgrColour m_textColour = 0xFFFFFF;
    int m_updateDepth = 0;
    int m_updatesEnded = 0;
    std::vector<ScrollStep> m_scrolls;
};

}  // namespace voxen

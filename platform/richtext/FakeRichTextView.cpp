#include "platform/richtext/FakeRichTextView.h"

#include <algorithm>
#include <tuple>

namespace voxen {

FakeRichTextView::FakeRichTextView() {
    m_paragraphs.emplace_back();
}

void FakeRichTextView::setText(QStringView text) {
    m_text.clear();
    m_paragraphs.clear();
    forEachParagraph(text, [this](const QString& paragraph, bool isFirst) {
        if (!isFirst) {
            m_text += u"\r\n";
        }
        m_text += paragraph;
        m_paragraphs.emplace_back();
        if (!paragraph.isEmpty()) {
            m_paragraphs.back().push_back({paragraph, m_textColour, false});
        }
    });
    m_caret = 0;
    m_selected = 0;
    Q_EMIT changed();
}

QString FakeRichTextView::textSlice(qint64 from, qint64 count) const {
    return m_text.mid(std::clamp<qint64>(from, 0, length()), std::max<qint64>(count, 0));
}

qint64 FakeRichTextView::snapped(qint64 index) const {
    index = std::clamp<qint64>(index, 0, length());
    const bool insideBreak =
        index > 0 && index < length() && m_text[index - 1] == u'\r' && m_text[index] == u'\n';
    return insideBreak ? index + 1 : index;
}

void FakeRichTextView::setCaret(qint64 index) {
    m_caret = snapped(index);
    m_selected = 0;
}

void FakeRichTextView::setSelectionLength(qint64 length) {
    m_selected = snapped(m_caret + std::max<qint64>(length, 0)) - m_caret;
}

void FakeRichTextView::appendLine(std::span<const TextRun> runs) {
    std::vector<TextRun>& last = m_paragraphs.back();
    for (const TextRun& run : runs) {
        m_text += run.text;
        if (run.text.isEmpty()) {
            continue;
        }
        if (!last.empty() && last.back().colour == run.colour &&
            last.back().underline == run.underline) {
            last.back().text += run.text;
        } else {
            last.push_back(run);
        }
    }
    m_text += u"\r\n";
    m_paragraphs.emplace_back();
    Q_EMIT changed();
}

qint64 FakeRichTextView::removeFirstParagraphs(qint64 count) {
    const auto paragraphs = std::clamp<qint64>(count, 0, paragraphCount() - 1);
    qint64 removed = 0;
    for (qint64 p = 0; p < paragraphs; ++p) {
        removed = m_text.indexOf(u"\r\n", removed) + 2;
    }
    m_text.remove(0, removed);
    m_paragraphs.erase(m_paragraphs.begin(), m_paragraphs.begin() + paragraphs);
    std::tie(m_caret, m_selected) = selectionAfterRemoval(m_caret, m_selected, removed);
    return removed;
}

void FakeRichTextView::endUpdate() {
    if (m_updateDepth > 0 && --m_updateDepth == 0) {
        ++m_updatesEnded;
    }
}

std::vector<TextRun> FakeRichTextView::paragraphRuns(qint64 paragraph) const {
    if (paragraph < 0 || paragraph >= paragraphCount()) {
        return {};
    }
    return m_paragraphs[static_cast<std::size_t>(paragraph)];
}

void FakeRichTextView::setColours(BgrColour text, BgrColour) {
    m_textColour = text;
}

}  // namespace voxen

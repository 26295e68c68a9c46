#include "platform/richtext/QtRichTextView.h"

#include "platform/richtext/AppendingLayout.h"
#include "platform/richtext/ConversationAccessible.h"
#include "platform/richtext/SteadyScrollBar.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <malloc.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace voxen {

namespace {

QColor toColor(BgrColour bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

BgrColour toBgr(const QColor& colour) {
    return static_cast<BgrColour>(colour.red()) | (static_cast<BgrColour>(colour.green()) << 8) |
           (static_cast<BgrColour>(colour.blue()) << 16);
}

// The newest paragraphs keep their glyphs, so that a paint after an arrival, which draws the new
// line and the one above it, does not shape them again; more than any window shows at once.
constexpr int kShapedParagraphs = 256;

QTextCharFormat charFormat(BgrColour colour, bool underline) {
    QTextCharFormat format;
    format.setForeground(toColor(colour));
    format.setFontUnderline(underline);
    return format;
}

}  // namespace

// Reports the events the view raises after the widget has handled them, so the caret is the
// click's. A class of its own, so that assistive technology reads it through its own interface.
class ConversationEdit final : public QPlainTextEdit {
    Q_OBJECT
public:
    ConversationEdit(QWidget* parent, RichTextView& view) : QPlainTextEdit(parent), m_view(view) {}

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseReleaseEvent(event);
        Q_EMIT m_view.mouseReleased(event->button(), event->modifiers());
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseMoveEvent(event);
        Q_EMIT m_view.pointerMoved();
    }
    void focusInEvent(QFocusEvent* event) override {
        QPlainTextEdit::focusInEvent(event);
        Q_EMIT m_view.focusEntered();
    }

private:
    RichTextView& m_view;
};

namespace {

QAccessibleInterface* conversationAccessible(const QString&, QObject* object) {
    auto* edit = qobject_cast<ConversationEdit*>(object);
    return edit != nullptr ? new ConversationAccessible(edit) : nullptr;
}

// Before the first view exists, so that no interface of Qt's is cached for one.
QPlainTextEdit* newEdit(QWidget* parent, RichTextView& view) {
    [[maybe_unused]] static const bool installed = [] {
        QAccessible::installFactory(conversationAccessible);
        return true;
    }();
    return new ConversationEdit(parent, view);
}

}  // namespace

QtRichTextView::QtRichTextView(QWidget* parent)
    : m_edit(newEdit(parent, *this)), m_document(new QTextDocument(m_edit)) {
    setParent(m_edit);
    m_document->setDocumentLayout(new AppendingLayout(m_document));
    m_edit->setDocument(m_document);
    m_edit->setReadOnly(true);
    m_edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_edit->setUndoRedoEnabled(false);
    m_edit->setVerticalScrollBar(new SteadyScrollBar(Qt::Vertical));
    m_document->setUndoRedoEnabled(false);
    m_end = QTextCursor(m_document);
    m_edit->viewport()->setMouseTracking(true);
}

qint64 QtRichTextView::length() const {
    // characterCount() includes the final paragraph separator, which is not text.
    return qint64{m_document->characterCount() - 1} + (m_document->blockCount() - 1);
}

QString QtRichTextView::text() const {
    QString all;
    all.reserve(static_cast<qsizetype>(length()));
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        if (block != m_document->begin()) {
            all += u"\r\n";
        }
        all += block.text();
    }
    return all;
}

void QtRichTextView::setText(QStringView text) {
    m_document->clear();
    m_end = QTextCursor(m_document);
    const QTextCharFormat format = charFormat(m_textColour, false);
    m_end.setCharFormat(format);
    forEachParagraph(text, [this, &format](const QString& paragraph, bool isFirst) {
        if (!isFirst) {
            m_end.insertBlock(QTextBlockFormat(), format);
        }
        m_end.insertText(paragraph, format);
    });
    placeScrollBarUnlessUpdating();
    m_edit->moveCursor(QTextCursor::Start);
    m_firstShaped = m_document->blockCount() - 1;
    Q_EMIT changed();
}

QString QtRichTextView::textSlice(qint64 from, qint64 count) const {
    from = std::clamp<qint64>(from, 0, length());
    const qint64 wanted = std::clamp<qint64>(count, 0, length() - from);
    QString slice;
    slice.reserve(static_cast<qsizetype>(wanted));
    for (QTextBlock block = m_document->findBlockByNumber(paragraphOfIndex(from));
         block.isValid() && slice.size() < wanted; block = block.next()) {
        QString withBreak = block.text();
        if (block.next().isValid()) {
            withBreak += u"\r\n";
        }
        const qint64 skip = std::max<qint64>(from - indexOfPosition(block.position()), 0);
        slice += QStringView(withBreak).sliced(
            skip, std::min(withBreak.size() - skip, wanted - slice.size()));
    }
    return slice;
}

qint64 QtRichTextView::indexOfPosition(int position) const {
    return qint64{position} + m_document->findBlock(position).blockNumber();
}

int QtRichTextView::paragraphOfIndex(qint64 index) const {
    int low = 0;
    int high = m_document->blockCount() - 1;
    while (low < high) {
        const int middle = low + (high - low + 1) / 2;
        if (indexOfPosition(m_document->findBlockByNumber(middle).position()) <= index) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    return low;
}

int QtRichTextView::positionOfIndex(qint64 index) const {
    index = std::clamp<qint64>(index, 0, length());
    const int paragraph = paragraphOfIndex(index);
    const QTextBlock block = m_document->findBlockByNumber(paragraph);
    const qint64 offset = index - (qint64{block.position()} + paragraph);
    // An index on the LF of a break stands before the next paragraph.
    return block.position() + static_cast<int>(std::min<qint64>(offset, block.length()));
}

qint64 QtRichTextView::caret() const {
    if (m_pendingAnchor >= 0) {
        return m_pendingAnchor;
    }
    const QTextCursor cursor = m_edit->textCursor();
    return indexOfPosition(std::min(cursor.anchor(), cursor.position()));
}

qint64 QtRichTextView::selectionLength() const {
    if (m_pendingAnchor >= 0) {
        return m_pendingLength;
    }
    const QTextCursor cursor = m_edit->textCursor();
    return indexOfPosition(std::max(cursor.anchor(), cursor.position())) - caret();
}

void QtRichTextView::setCaret(qint64 index) {
    applySelection(std::clamp<qint64>(index, 0, length()), 0);
}

void QtRichTextView::setSelectionLength(qint64 selected) {
    const qint64 anchor = caret();
    applySelection(anchor, std::clamp<qint64>(selected, 0, length() - anchor));
}

void QtRichTextView::applySelection(qint64 anchor, qint64 selected) {
    if (m_updateDepth > 0) {
        m_pendingAnchor = anchor;
        m_pendingLength = selected;
        return;
    }
    const int from = positionOfIndex(anchor);
    const int to = selected > 0 ? positionOfIndex(anchor + selected) : from;
    const QTextCursor current = m_edit->textCursor();
    // A caret at the end follows the lines appended there by itself; it only has to stay in sight.
    if (current.anchor() == from && current.position() == to) {
        m_edit->ensureCursorVisible();
        return;
    }
    QTextCursor cursor(m_document);
    cursor.setPosition(from);
    if (to != from) {
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    }
    m_edit->setTextCursor(cursor);
}

void QtRichTextView::appendLine(std::span<const TextRun> runs) {
    m_end.movePosition(QTextCursor::End);
    if (m_updateDepth == 0) {
        // Laid out at the first insertion: the glyphs must be kept from then on.
        m_end.block().layout()->setCacheEnabled(true);
    }
    for (const TextRun& run : runs) {
        m_end.insertText(run.text, charFormat(run.colour, run.underline));
    }
    m_end.insertBlock(QTextBlockFormat(), charFormat(m_textColour, false));
    if (m_updateDepth == 0) {
        keepNewestShapes(1);
    } else {
        ++m_appendedInUpdate;
    }
    placeScrollBarUnlessUpdating();
    Q_EMIT changed();
}

void QtRichTextView::keepNewestShapes(int appended) {
    const int last = m_document->blockCount() - 1;  // the empty paragraph after the lines
    const int first = std::max(last - kShapedParagraphs, 0);
    const int firstAppended = last - appended;
    // Only paragraphs that keep glyphs are touched: asking a paragraph for its layout makes one.
    for (QTextBlock block = m_document->findBlockByNumber(m_firstShaped);
         block.isValid() && block.blockNumber() < std::min(first, firstAppended);
         block = block.next()) {
        QTextLayout* layout = block.layout();
        layout->setCacheEnabled(false);
        // An empty pass frees the glyphs; the layout is made again if the paragraph is shown.
        if (layout->lineCount() > 0) {
            layout->beginLayout();
            layout->endLayout();
        }
    }
    for (QTextBlock block = m_document->findBlockByNumber(std::max(first, firstAppended));
         block.isValid() && block.blockNumber() < last; block = block.next()) {
        block.layout()->setCacheEnabled(true);
    }
    m_firstShaped = first;
}

qint64 QtRichTextView::removeFirstParagraphs(qint64 count) {
    const auto paragraphs = static_cast<int>(std::clamp<qint64>(count, 0, paragraphCount() - 1));
    const int end = m_document->findBlockByNumber(paragraphs).position();
    const qint64 removed = indexOfPosition(end);
    if (removed == 0) {
        return 0;
    }
    // The widget's own cursor and the one at the end follow the removal by themselves.
    QTextCursor front(m_document);
    front.setPosition(end, QTextCursor::KeepAnchor);
    front.removeSelectedText();
    m_firstShaped = std::max(m_firstShaped - paragraphs, 0);
    placeScrollBarUnlessUpdating();
    // The lines' memory lies between blocks still in use, where the allocator keeps it: the
    // free pages go back to the system, so that the process stays as small as its view.
    malloc_trim(0);
    if (m_pendingAnchor >= 0) {
        std::tie(m_pendingAnchor, m_pendingLength) =
            selectionAfterRemoval(m_pendingAnchor, m_pendingLength, removed);
    }
    return removed;
}

void QtRichTextView::beginUpdate() {
    if (m_updateDepth++ == 0) {
        m_pendingAnchor = caret();
        m_pendingLength = selectionLength();
        m_end.beginEditBlock();
    }
}

void QtRichTextView::endUpdate() {
    if (m_updateDepth == 0 || --m_updateDepth > 0) {
        return;
    }
    // Before the layout hears of the new lines, so that it keeps their glyphs from the start.
    keepNewestShapes(std::exchange(m_appendedInUpdate, 0));
    m_end.endEditBlock();
    placeScrollBarUnlessUpdating();
    const qint64 anchor = m_pendingAnchor;
    m_pendingAnchor = -1;
    applySelection(anchor, m_pendingLength);
}

void QtRichTextView::placeScrollBarUnlessUpdating() {
    // The plain-text edit shows or hides its scroll bar only once the event loop has delivered a
    // queued call, after the paint the change asked for, and the bar then asks for a paint of its
    // own. Laid out at once, the bar and the narrower text are in place for that one paint, and
    // the caret moved afterwards keeps the newest line in sight at the final width.
    const QScrollBar* bar = m_edit->verticalScrollBar();
    if (m_updateDepth > 0 || (bar->minimum() < bar->maximum()) == bar->isVisibleTo(m_edit)) {
        return;
    }
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(m_edit, &request);
}

qint64 QtRichTextView::paragraphCount() const {
    return m_document->blockCount();
}

std::vector<TextRun> QtRichTextView::paragraphRuns(qint64 paragraph) const {
    std::vector<TextRun> runs;
    const QTextBlock block = m_document->findBlockByNumber(static_cast<int>(paragraph));
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        TextRun run{fragment.text(), toBgr(format.foreground().color()), format.fontUnderline()};
        if (!runs.empty() && runs.back().colour == run.colour &&
            runs.back().underline == run.underline) {
            runs.back().text += run.text;
        } else {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

void QtRichTextView::setColours(BgrColour text, BgrColour background) {
    m_textColour = text;
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, toColor(background));
    palette.setColor(QPalette::Text, toColor(text));
    m_edit->setPalette(palette);
}

void QtRichTextView::scroll(ScrollStep step) {
    static constexpr auto action = [](ScrollStep s) {
        switch (s) {
            case ScrollStep::LineUp:
                return QAbstractSlider::SliderSingleStepSub;
            case ScrollStep::LineDown:
                return QAbstractSlider::SliderSingleStepAdd;
            case ScrollStep::PageUp:
                return QAbstractSlider::SliderPageStepSub;
            case ScrollStep::PageDown:
                break;
        }
        return QAbstractSlider::SliderPageStepAdd;
    };
    m_edit->verticalScrollBar()->triggerAction(action(step));
}

}  // namespace voxen

#include "QtRichTextView.moc"

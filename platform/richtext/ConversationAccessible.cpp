#include "platform/richtext/ConversationAccessible.h"

#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace voxen {

using namespace Qt::StringLiterals;

namespace {

// A font family as IAccessible2 quotes it: its separators escaped.
QString quotedFamily(QString family) {
    for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'}) {
        family.replace(special, QString(u'\\') + special);
    }
    return u'"' + family + u'"';
}

QString underlineStyleName(QTextCharFormat::UnderlineStyle style) {
    switch (style) {
        case QTextCharFormat::SingleUnderline:
            return QStringLiteral("solid");
        case QTextCharFormat::DashUnderline:
        case QTextCharFormat::DotLine:
            return QStringLiteral("dash");
        case QTextCharFormat::DashDotLine:
            return QStringLiteral("dot-dash");
        case QTextCharFormat::DashDotDotLine:
            return QStringLiteral("dot-dot-dash");
        case QTextCharFormat::WaveUnderline:
        case QTextCharFormat::SpellCheckUnderline:
            return QStringLiteral("wave");
        default:
            return {};
    }
}

QString rgb(const QColor& colour) {
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString alignmentName(Qt::Alignment alignment) {
    switch (alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
        case Qt::AlignLeft:
            return QStringLiteral("left");
        case Qt::AlignRight:
            return QStringLiteral("right");
        case Qt::AlignHCenter:
            return QStringLiteral("center");
        case Qt::AlignJustify:
            return QStringLiteral("justify");
        default:
            return {};
    }
}

// The IAccessible2 text attributes of a character format, in the order Qt gives them.
QString describe(const QTextCharFormat& format, const QTextBlock& block) {
    QString described;
    const auto add = [&described](QLatin1StringView name, const QString& value) {
        described += name + u':' + value + u';';
    };
    const QFont font = format.font();
    if (const QString family = font.family(); !family.isEmpty()) {
        add("font-family"_L1, quotedFamily(family));
    }
    if (const int points = font.pointSize(); points != 0) {
        add("font-size"_L1, QStringLiteral("%1pt").arg(points));
    }
    add("font-weight"_L1, font.weight() > QFont::Normal ? u"bold"_s : u"normal"_s);
    add("font-style"_L1, font.style() == QFont::StyleItalic    ? u"italic"_s
                         : font.style() == QFont::StyleOblique ? u"oblique"_s
                                                               : u"normal"_s);
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    if (underline == QTextCharFormat::NoUnderline && font.underline()) {
        underline = QTextCharFormat::SingleUnderline;
    }
    if (const QString style = underlineStyleName(underline); !style.isEmpty()) {
        add("text-underline-style"_L1, style);
        add("text-underline-type"_L1, u"single"_s);
    }
    if (block.textDirection() == Qt::RightToLeft) {
        add("writing-mode"_L1, u"rl"_s);
    }
    const QTextCharFormat::VerticalAlignment position = format.verticalAlignment();
    add("text-position"_L1, position == QTextCharFormat::AlignSubScript     ? u"sub"_s
                            : position == QTextCharFormat::AlignSuperScript ? u"super"_s
                                                                            : u"baseline"_s);
    if (const QBrush background = format.background(); background.style() == Qt::SolidPattern) {
        add("background-color"_L1, rgb(background.color()));
    }
    if (const QBrush foreground = format.foreground(); foreground.style() == Qt::SolidPattern) {
        add("color"_L1, rgb(foreground.color()));
    }
    if (const QString align = alignmentName(block.blockFormat().alignment()); !align.isEmpty()) {
        add("text-align"_L1, align);
    }
    return described;
}

}  // namespace

ConversationAccessible::ConversationAccessible(QPlainTextEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QPlainTextEdit* ConversationAccessible::edit() const {
    return static_cast<QPlainTextEdit*>(widget());
}

QTextCursor ConversationAccessible::cursorAt(int position) const {
    QTextCursor cursor(edit()->document());
    cursor.setPosition(position);
    return cursor;
}

QAccessible::State ConversationAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectableText = true;
    state.multiLine = true;
    if (edit()->isReadOnly()) {
        state.readOnly = true;
    } else {
        state.editable = true;
    }
    return state;
}

QString ConversationAccessible::text(QAccessible::Text t) const {
    return t == QAccessible::Value ? edit()->toPlainText() : QAccessibleWidget::text(t);
}

void* ConversationAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

void ConversationAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = edit()->textCursor();
    if (selectionIndex == 0 && cursor.hasSelection()) {
        *startOffset = cursor.selectionStart();
        *endOffset = cursor.selectionEnd();
    }
}

int ConversationAccessible::selectionCount() const {
    return edit()->textCursor().hasSelection() ? 1 : 0;
}

void ConversationAccessible::addSelection(int startOffset, int endOffset) {
    setSelection(0, startOffset, endOffset);
}

void ConversationAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        QTextCursor cursor = edit()->textCursor();
        cursor.clearSelection();
        edit()->setTextCursor(cursor);
    }
}

void ConversationAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex == 0) {
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(startOffset);
        cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
}

int ConversationAccessible::cursorPosition() const {
    return edit()->textCursor().position();
}

void ConversationAccessible::setCursorPosition(int position) {
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(position);
    edit()->setTextCursor(cursor);
}

QString ConversationAccessible::text(int startOffset, int endOffset) const {
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(startOffset);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    return cursor.selectedText().replace(QChar::ParagraphSeparator, u'\n');
}

// Through the widget's cursor, as Qt does, rather than the base class's search of the whole text.
QString ConversationAccessible::textAround(int position, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const {
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(position);
    std::tie(*startOffset, *endOffset) =
        QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    return text(*startOffset, *endOffset);
}

QString ConversationAccessible::textBeforeOffset(int offset,
                                                 QAccessible::TextBoundaryType boundaryType,
                                                 int* startOffset, int* endOffset) const {
    textAround(offset, boundaryType, startOffset, endOffset);
    return textAround(*startOffset - 1, boundaryType, startOffset, endOffset);
}

QString ConversationAccessible::textAfterOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const {
    textAround(offset, boundaryType, startOffset, endOffset);
    return textAround(*endOffset, boundaryType, startOffset, endOffset);
}

QString ConversationAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return textAround(offset, boundaryType, startOffset, endOffset);
}

int ConversationAccessible::characterCount() const {
    return edit()->document()->characterCount() - 1;
}

QRect ConversationAccessible::shownRect(int offset) const {
    if (offset < 0 || offset >= characterCount()) {
        return {};
    }
    const QTextCursor at = cursorAt(offset);
    const QRect caret = edit()->cursorRect(at);
    const QRect next = edit()->cursorRect(cursorAt(offset + 1));
    // A character's width is the step to the next position on its line; the last one on a
    // line, or a paragraph's end, takes its font's advance.
    if (next.top() == caret.top() && next.x() != caret.x()) {
        return {std::min(caret.x(), next.x()), caret.top(), std::abs(next.x() - caret.x()),
                caret.height()};
    }
    // The format of the character after the cursor: at a paragraph's end, of the one before.
    const QTextCharFormat format =
        at.atBlockEnd() ? at.charFormat() : cursorAt(offset + 1).charFormat();
    const QFontMetrics metrics(format.font().resolve(edit()->document()->defaultFont()));
    return {caret.x(), caret.top(), metrics.horizontalAdvance(text(offset, offset + 1)),
            caret.height()};
}

QRect ConversationAccessible::characterRect(int offset) const {
    const QRect shown = shownRect(offset);
    return shown.isNull() ? shown : shown.translated(edit()->viewport()->mapToGlobal(QPoint()));
}

int ConversationAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = edit()->viewport()->mapFromGlobal(point);
    if (!edit()->viewport()->rect().contains(local)) {
        return -1;
    }
    // The nearest position is on either side of the character under the point.
    const int nearest = edit()->cursorForPosition(local).position();
    for (const int offset : {nearest, nearest - 1}) {
        if (shownRect(offset).contains(local)) {
            return offset;
        }
    }
    return -1;
}

void ConversationAccessible::scrollToSubstring(int startIndex, int endIndex) {
    const int last = characterCount();
    const QTextCursor start = cursorAt(std::clamp(startIndex, 0, last));
    const QTextCursor end = cursorAt(std::clamp(endIndex, 0, last));
    QScrollBar& bar = *edit()->verticalScrollBar();
    const int height = edit()->viewport()->height();
    // The scroll bar counts lines; asking for a cursor's rect lays its paragraph out, so that
    // its lines are counted.
    const auto lineOf = [this](const QTextCursor& cursor) {
        edit()->cursorRect(cursor);
        const QTextLine line =
            cursor.block().layout()->lineForTextPosition(cursor.positionInBlock());
        return cursor.block().firstLineNumber() + (line.isValid() ? line.lineNumber() : 0);
    };
    const int startLine = lineOf(start);
    if (edit()->cursorRect(start).top() < 0) {
        bar.setValue(startLine);
        return;
    }
    if (edit()->cursorRect(end).bottom() < height) {
        return;
    }
    // The end's line at the bottom, or the start's at the top when the range is taller.
    int value = lineOf(end);
    bar.setValue(value);
    while (value > startLine) {
        bar.setValue(value - 1);
        if (edit()->cursorRect(end).bottom() >= height) {
            bar.setValue(value);
            break;
        }
        --value;
    }
}

QString ConversationAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // IAccessible2 asks with -2 for the cursor and with -1 or the length for the last character.
    if (offset == -2) {
        offset = cursorPosition();
    }
    const int count = characterCount();
    if (offset == -1 || offset == count) {
        offset = count - 1;
    }
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    const QTextBlock block = edit()->document()->findBlock(offset);
    const int blockEnd = block.position() + block.length();
    int afterLast = block.position();
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(offset)) {
            *startOffset = std::max(fragment.position(), block.position());
            *endOffset = std::min(fragment.position() + fragment.length(), blockEnd);
            return describe(fragment.charFormat(), block);
        }
        afterLast = fragment.position() + fragment.length();
    }
    *startOffset = afterLast;
    *endOffset = blockEnd;
    return describe(block.charFormat(), block);
}

}  // namespace voxen

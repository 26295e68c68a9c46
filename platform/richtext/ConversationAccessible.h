#pragma once

#include <QAccessibleWidget>

class QPlainTextEdit;
class QTextCursor;

namespace voxen {

// The conversation view as assistive technology reads it. Qt's own interface for a
// QPlainTextEdit places characters by the vertical scroll bar's value as if it counted pixels,
// while it counts lines, and by block layouts that all stand at 0,0: once scrolled, every
// character's extents and the offset at a point are wrong. This one asks the widget where it
// shows a position, and gives what Qt's gives everywhere else.
class ConversationAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ConversationAccessible(QPlainTextEdit* edit);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QPlainTextEdit* edit() const;
    QTextCursor cursorAt(int position) const;
    // The stretch of the boundary type around the position, and its text.
    QString textAround(int position, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const;
    // The character's rect in the viewport's coordinates.
    QRect shownRect(int offset) const;
};

}  // namespace voxen

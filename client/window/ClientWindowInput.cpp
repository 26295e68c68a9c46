// The main window's side of the input boxes: its widgets as the client's logic sees them.
#include "client/core/ChatClient.h"
#include "client/window/ClientWindow.h"
#include "client/window/InputEventFilter.h"
#include "client/window/ParticipantListWindow.h"
#include "client/window/TypingLimit.h"
#include "platform/richtext/QtRichTextView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextBlock>

namespace voxen {

namespace {

const QString kWireBreak = QStringLiteral("\r\n");

// The multi-line editor breaks lines with "\n"; the input logic sees them as on the wire.
QString toWireBreaks(const QString& text) {
    QString wire = text;
    return wire.replace(u'\n', kWireBreak);
}

QString toEditorBreaks(const QString& text) {
    QString editor = text;
    editor.replace(kWireBreak, QStringLiteral("\n"));
    return editor.replace(u'\r', u'\n');
}

}  // namespace

void ClientWindow::wireInput() {
    InputKeys& keys = m_client->keys();
    new InputEventFilter(keys, m_input, m_multiLineInput, m_view->widget());
    connect(m_input, &QLineEdit::textChanged, this, [&keys] { keys.oneLineTextChanged(); });
}

InputBox ClientWindow::boxInUse() const {
    return m_multiLineInput->isHidden() ? InputBox::OneLine : InputBox::MultiLine;
}

bool ClientWindow::isOneLineEnabled() const {
    return m_input->isEnabled();
}

QString ClientWindow::text(InputBox box) const {
    return box == InputBox::OneLine ? m_input->text()
                                    : toWireBreaks(m_multiLineInput->toPlainText());
}

void ClientWindow::setText(InputBox box, const QString& text) {
    if (box == InputBox::OneLine) {
        m_typingLimit->setText(text);
    } else {
        m_multiLineInput->setPlainText(toEditorBreaks(text));
        m_multiLineInput->moveCursor(QTextCursor::End);
    }
}

// Multi-line positions count a line break as the two characters it is on the wire.
int ClientWindow::caret(InputBox box) const {
    if (box == InputBox::OneLine) {
        return m_input->cursorPosition();
    }
    const QTextCursor cursor = m_multiLineInput->textCursor();
    return cursor.position() + cursor.blockNumber();
}

void ClientWindow::setCaret(InputBox box, int caret) {
    if (box == InputBox::OneLine) {
        m_input->setCursorPosition(caret);
        return;
    }
    const QString wire = text(InputBox::MultiLine);
    const int clipped = std::clamp(caret, 0, static_cast<int>(wire.size()));
    const int breaks = static_cast<int>(QStringView(wire).left(clipped).count(kWireBreak));
    QTextCursor cursor = m_multiLineInput->textCursor();
    cursor.setPosition(clipped - breaks);
    m_multiLineInput->setTextCursor(cursor);
}

void ClientWindow::selectAll(InputBox box) {
    if (box == InputBox::OneLine) {
        m_input->selectAll();
    } else {
        m_multiLineInput->selectAll();
    }
}

void ClientWindow::focus(InputBox box) {
    // From the list window the focus comes back with the main window.
    if (isVisible() && !isMinimized() && !isActiveWindow()) {
        activateWindow();
    }
    if (box == InputBox::OneLine) {
        m_input->setFocus();
    } else {
        m_multiLineInput->setFocus();
    }
}

// A text with line breaks cannot go back into one line.
void ClientWindow::switchInputMode(InputBox from) {
    const InputBox to = from == InputBox::OneLine ? InputBox::MultiLine : InputBox::OneLine;
    const QString moving = text(from);
    if (to == InputBox::OneLine && moving.contains(kWireBreak)) {
        return;
    }
    const int position = caret(from);
    m_multiLineInput->setVisible(to == InputBox::MultiLine);
    m_input->setVisible(to == InputBox::OneLine);
    focus(to);
    setText(to, moving);
    setCaret(to, position);
    setText(from, QString());
    layOut();
}

bool ClientWindow::isListVisible() const {
    return m_listWindow->isVisible();
}

void ClientWindow::showList() {
    m_listWindow->show();
}

void ClientWindow::hideList() {
    m_listWindow->hide();
}

void ClientWindow::setListOnTop(bool onTop) {
    m_listWindow->setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    m_listWindow->show();
}

void ClientWindow::focusList() {
    m_listWindow->activateWindow();
    m_listWindow->list()->setFocus();
}

// Posted, so that the key press that asked for it is over first.
void ClientWindow::pressEnterLater() {
    QCoreApplication::postEvent(m_input,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
}

}  // namespace voxen

#pragma once

#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/surfaces/TitleBar.h"
#include "client/title/OneLineLimit.h"

#include <QString>

#include <algorithm>
#include <functional>
#include <utility>

namespace voxen::fuzz {

// The input boxes as the main window keeps them, without widgets: the multi-line box holds its
// breaks as an editor does and reports them as CR LF, switching boxes keeps a text with breaks
// in the multi-line one, the one-line box stops typing at its limit (or at the length of a
// longer text the program set, until the text fits again) but takes whatever the program sets,
// and tells of every change of its text, as a line edit does, and the Enter a hand-over asks for
// waits until the key press is over, as the window's posted one does. The list window and the
// title are plain fields.
class WindowLikeSurface final : public InputBoxes, public ListWindowSurface, public TitleBar {
public:
    InputBox boxInUse() const override {
        return m_multiLine ? InputBox::MultiLine : InputBox::OneLine;
    }
    bool isOneLineEnabled() const override { return true; }
    QString text(InputBox box) const override {
        if (box == InputBox::OneLine) {
            return m_oneLine;
        }
        QString wire = m_editor;
        return wire.replace(u'\n', QStringLiteral("\r\n"));
    }
    void setText(InputBox box, const QString& text) override {
        if (box == InputBox::OneLine) {
            m_allowance = std::max(m_limit, static_cast<int>(text.size()));
            setOneLine(text);
            return;
        }
        m_editor = text;
        m_editor.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    }
    // The user's typing, replacing the box's text.
    void type(InputBox box, const QString& text) {
        if (box == InputBox::OneLine) {
            setOneLine(text.left(m_allowance));
        } else {
            setText(box, text);
        }
    }
    void setTypingLimit(int limit) {
        m_limit = limit;
        m_allowance = std::max(m_limit, static_cast<int>(m_oneLine.size()));
    }
    int caret(InputBox box) const override { return static_cast<int>(text(box).size()); }
    void setCaret(InputBox, int) override {}
    void selectAll(InputBox) override {}
    void focus(InputBox) override {}
    void switchInputMode(InputBox from) override {
        const InputBox to = from == InputBox::OneLine ? InputBox::MultiLine : InputBox::OneLine;
        const QString moving = text(from);
        if (to == InputBox::OneLine && moving.contains(QStringLiteral("\r\n"))) {
            return;
        }
        m_multiLine = to == InputBox::MultiLine;
        setText(to, moving);
        setText(from, QString());
    }
    void pressEnterLater() override { m_enterPending = true; }
    // The Enter asked for since the last call.
    bool takePendingEnter() { return std::exchange(m_enterPending, false); }

    bool isListVisible() const override { return m_listVisible; }
    void showList() override { m_listVisible = true; }
    void hideList() override { m_listVisible = false; }
    void setListOnTop(bool) override { m_listVisible = true; }
    void focusList() override {}

    // The title last set.
    QString title() const { return m_title; }
    void setTitle(const QString& title) override { m_title = title; }

    std::function<void()> onOneLineChanged;

private:
    void setOneLine(const QString& text) {
        if (text == m_oneLine) {
            return;
        }
        m_oneLine = text;
        if (m_oneLine.size() <= m_limit) {
            m_allowance = m_limit;
        }
        if (onOneLineChanged) {
            onOneLineChanged();
        }
    }

    int m_limit = voxen::kLeastOneLineLimit;
    int m_allowance = m_limit;
    QString m_oneLine;
    QString m_editor;
    bool m_multiLine = false;
    bool m_listVisible = false;
    QString m_title;
    bool m_enterPending = false;
};

}  // namespace voxen::fuzz

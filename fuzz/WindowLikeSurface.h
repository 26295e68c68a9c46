#pragma once

#include "client/input/InputSurface.h"
#include "client/title/OneLineLimit.h"

#include <QString>

#include <algorithm>
#include <functional>

namespace voxen::fuzz {

// The input boxes as the main window keeps them, without widgets: the multi-line box holds its
// breaks as an editor does and reports them as CR LF, switching boxes keeps a text with breaks
// in the multi-line one, the one-line box stops typing at its limit (or at the length of a
// longer text the program set, until the text fits again) but takes whatever the program sets,
// and tells of every change of its text, as a line edit does, and Shift+Enter's hand-over runs
// what the window would run.
class WindowLikeSurface final : public InputSurface {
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
    void handOverMultiLine() override {
        if (onHandOver) {
            onHandOver();
        }
    }

    bool isListVisible() const override { return m_listVisible; }
    void showList() override { m_listVisible = true; }
    void hideList() override { m_listVisible = false; }
    void setListOnTop(bool) override { m_listVisible = true; }
    void focusList() override {}

    void setTitleFree(bool free) override { m_titleFree = free; }
    bool isTitleFree() const override { return m_titleFree; }
    void showTitleStatus() override {}
    void exitProgram() override {}

    std::function<void()> onHandOver;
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
    bool m_titleFree = false;
};

}  // namespace voxen::fuzz

#pragma once

#include "client/input/InputSurface.h"

#include <QString>

#include <functional>

namespace voxen::fuzz {

// The input boxes as the main window keeps them, without widgets: the multi-line box holds its
// breaks as an editor does and reports them as CR LF, switching boxes keeps a text with breaks
// in the multi-line one, the one-line box takes at most its maximum length and tells of every
// change of its text, set by the program too, as a line edit does, and Shift+Enter's hand-over
// runs what the window would run.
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
            const QString cut = text.left(oneLineMaxLength);  // as a line edit cuts what is set
            if (cut != m_oneLine) {
                m_oneLine = cut;
                if (onOneLineChanged) {
                    onOneLineChanged();
                }
            }
            return;
        }
        m_editor = text;
        m_editor.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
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
    int oneLineMaxLength = 150;  // the window's until the server sends its limit

private:
    QString m_oneLine;
    QString m_editor;
    bool m_multiLine = false;
    bool m_listVisible = false;
    bool m_titleFree = false;
};

}  // namespace voxen::fuzz

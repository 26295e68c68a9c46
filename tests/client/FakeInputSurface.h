#pragma once

#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/surfaces/TitleStatus.h"

#include <QStringList>

namespace voxen::testing {

// Two input boxes, a list window and the title's status as plain fields; what the logic asked of
// them is recorded.
class FakeInputSurface final : public InputBoxes, public ListWindowSurface, public TitleStatus {
public:
    struct Box {
        QString text;
        int caret = 0;
        bool allSelected = false;
    };

    InputBox boxInUse() const override {
        return multiLine ? InputBox::MultiLine : InputBox::OneLine;
    }
    bool isOneLineEnabled() const override { return oneLineEnabled; }
    QString text(InputBox box) const override { return of(box).text; }
    void setText(InputBox box, const QString& text) override {
        of(box) = Box{text, static_cast<int>(text.size()), false};
    }
    int caret(InputBox box) const override { return of(box).caret; }
    void setCaret(InputBox box, int caret) override { of(box).caret = caret; }
    void selectAll(InputBox box) override { of(box).allSelected = true; }
    void focus(InputBox box) override {
        focused = box == InputBox::OneLine ? u"one"_qs : u"multi"_qs;
    }
    void switchInputMode(InputBox from) override {
        switchedFrom.append(from == InputBox::OneLine ? u"one"_qs : u"multi"_qs);
        multiLine = from == InputBox::OneLine;
        const Box moved = of(from);
        of(from) = Box{};
        of(boxInUse()) = moved;
    }
    void pressEnterLater() override { ++handOvers; }

    bool isListVisible() const override { return listVisible; }
    void showList() override { listVisible = true; }
    void hideList() override { listVisible = false; }
    void setListOnTop(bool onTop) override {
        listVisible = true;
        listOnTop = onTop;
    }
    void focusList() override { focused = u"list"_qs; }

    void setTitleFree(bool free) override { titleFree = free; }
    bool isTitleFree() const override { return titleFree; }
    void showTitleStatus() override { ++titleStatusShown; }

    Box oneLine;
    Box multiLineBox;
    bool multiLine = false;
    bool oneLineEnabled = true;
    QString focused;
    QStringList switchedFrom;
    int handOvers = 0;  // the Enters a hand-over asked for
    bool listVisible = false;
    bool listOnTop = false;
    bool titleFree = false;
    int titleStatusShown = 0;
    int exits = 0;

private:
    Box& of(InputBox box) { return box == InputBox::OneLine ? oneLine : multiLineBox; }
    const Box& of(InputBox box) const { return box == InputBox::OneLine ? oneLine : multiLineBox; }
};

}  // namespace voxen::testing

#pragma once

#include <QString>

namespace voxen {

enum class InputBox { OneLine, MultiLine };

// The two input boxes and the participant list window as the input logic sees them; the main
// window implements it over its widgets, tests over plain fields.
class InputSurface {
public:
    virtual ~InputSurface() = default;

    // The multi-line box while it is shown, else the one-line box.
    virtual InputBox boxInUse() const = 0;
    virtual bool isOneLineEnabled() const = 0;
    virtual QString text(InputBox box) const = 0;
    virtual void setText(InputBox box, const QString& text) = 0;
    virtual int caret(InputBox box) const = 0;
    virtual void setCaret(InputBox box, int caret) = 0;
    virtual void selectAll(InputBox box) = 0;
    virtual void focus(InputBox box) = 0;
    // Moves the text, the caret and the focus into the other box and shows that one instead.
    virtual void switchInputMode(InputBox from) = 0;
    // Shift+Enter in the multi-line box: its text goes through the one-line box's Enter, after
    // a question when it is too long.
    virtual void handOverMultiLine() = 0;

    virtual bool isListVisible() const = 0;
    virtual void showList() = 0;
    virtual void hideList() = 0;
    // Shows the list window too, where it is, at its size.
    virtual void setListOnTop(bool onTop) = 0;
    virtual void focusList() = 0;

    // The title after a change of the hint setting or the fixed target; a free title may show
    // hints again.
    virtual void setTitleFree(bool free) = 0;
    // False while the title shows a status, such as the fixed target.
    virtual bool isTitleFree() const = 0;
    virtual void showTitleStatus() = 0;

    // Stores what the window keeps at close and ends the program.
    virtual void exitProgram() = 0;
};

}  // namespace voxen

#pragma once

#include <QString>

namespace voxen {

enum class InputBox { OneLine, MultiLine };

// The one-line and the multi-line input box as the client's logic sees them. The multi-line box
// gives and takes its line breaks as "\r\n", as they travel on the wire, and its positions count
// a break as those two characters.
class InputBoxes {
public:
    virtual ~InputBoxes() = default;

    // The multi-line box while it is shown, else the one-line box.
    virtual InputBox boxInUse() const = 0;
    virtual bool isOneLineEnabled() const = 0;
    virtual QString text(InputBox box) const = 0;
    // The client's own text, whole, whatever the box's typing limit.
    virtual void setText(InputBox box, const QString& text) = 0;
    virtual int caret(InputBox box) const = 0;
    virtual void setCaret(InputBox box, int caret) = 0;
    virtual void selectAll(InputBox box) = 0;
    virtual void focus(InputBox box) = 0;
    // Moves the text, the caret and the focus into the other box and shows that one instead;
    // a text with line breaks stays in the multi-line box.
    virtual void switchInputMode(InputBox from) = 0;
    // The one-line box's Enter, once the key press being handled is over, as a typed Enter.
    virtual void pressEnterLater() = 0;
};

}  // namespace voxen

#pragma once

#include "client/surfaces/InputBoxes.h"

#include <Qt>

namespace voxen {

class EnterDispatcher;
class FixedTargeting;
class InputHistory;
class ListWindowSurface;
class RichTextView;

// One key event of an input box or the conversation view, as the window saw it.
struct KeyStroke {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers;
    quint32 nativeScanCode = 0;  // 0 where the platform gives none
    bool composing = false;      // an input method holds an unfinished composition
};

// The keys of both input boxes and of the conversation view, decided on key code, modifiers
// and the physical key, never on the text a key would type.
class InputKeys {
public:
    InputKeys(InputBoxes& boxes, ListWindowSurface& list, RichTextView& view,
              EnterDispatcher& dispatcher, FixedTargeting& fixedTarget, InputHistory& history);

    // True when the key is used up here; false lets the box handle it.
    bool keyPressed(InputBox box, const KeyStroke& stroke);
    void keyReleased(InputBox box, const KeyStroke& stroke);
    // True when the view must not see the key: the focus went back to the input.
    bool viewKeyPressed(const KeyStroke& stroke);
    // A line break in the one-line box moves its text to the multi-line box.
    void oneLineTextChanged();
    // The newest line of the conversation is where a selection starts.
    void boxFocused();

    bool ctrlHeld() const { return m_ctrl; }
    bool shiftHeld() const { return m_shift; }

private:
    void track(Qt::KeyboardModifiers modifiers);
    bool ctrlShortcut(InputBox box, const KeyStroke& stroke);
    bool scrollKey(const KeyStroke& stroke);
    bool filteredCharacter(const KeyStroke& stroke);
    bool enterKey(InputBox box);
    void stepHistory(InputBox box, bool back);

    InputBoxes& m_boxes;
    ListWindowSurface& m_list;
    RichTextView& m_view;
    EnterDispatcher& m_dispatcher;
    FixedTargeting& m_fixedTarget;
    InputHistory& m_history;
    bool m_ctrl = false;
    bool m_shift = false;
};

// 1 to 9 for the digit keys, 10 for 0, top row or keypad, by the physical key; 0 for others.
int digitShortcutNumber(const KeyStroke& stroke);

}  // namespace voxen

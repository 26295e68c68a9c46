#include "client/input/InputKeys.h"

#include "client/input/EnterDispatcher.h"
#include "client/input/InputHistory.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/targeting/FixedTargeting.h"
#include "platform/richtext/RichTextView.h"

#include <array>

namespace voxen {

namespace {

constexpr Qt::KeyboardModifiers kTracked =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// X keycodes (evdev + 8), as xcb and Wayland report them: the top-row digits 1..9, 0, then the
// keypad digits 1..9, 0.
constexpr quint32 kTopRowOne = 10;
constexpr std::array<quint32, 10> kKeypadDigits{87, 88, 89, 83, 84, 85, 79, 80, 81, 90};
constexpr int kShortcutDigits = 10;
constexpr int kShiftedShortcutOffset = 10;

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Ctrl with these letters edits the box the usual way: paste, copy, cut, undo.
bool isEditingLetter(int key) {
    return key == Qt::Key_V || key == Qt::Key_C || key == Qt::Key_X || key == Qt::Key_Z;
}

}  // namespace

int digitShortcutNumber(const KeyStroke& stroke) {
    const quint32 code = stroke.nativeScanCode;
    if (code >= kTopRowOne && code < kTopRowOne + kShortcutDigits) {
        return static_cast<int>(code - kTopRowOne) + 1;
    }
    for (int i = 0; i < kShortcutDigits; ++i) {
        if (kKeypadDigits[static_cast<size_t>(i)] == code) {
            return i + 1;
        }
    }
    // Without a physical key (offscreen, synthesized) the key code is all there is.
    if (code == 0 && stroke.key >= Qt::Key_0 && stroke.key <= Qt::Key_9) {
        return stroke.key == Qt::Key_0 ? kShortcutDigits : stroke.key - Qt::Key_0;
    }
    return 0;
}

InputKeys::InputKeys(InputBoxes& boxes, ListWindowSurface& list, RichTextView& view,
                     EnterDispatcher& dispatcher, FixedTargeting& fixedTarget,
                     InputHistory& history)
    : m_boxes(boxes),
      m_list(list),
      m_view(view),
      m_dispatcher(dispatcher),
      m_fixedTarget(fixedTarget),
      m_history(history) {}

void InputKeys::track(Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = modifiers & kTracked;
    const bool plainCombination = !held.testFlag(Qt::AltModifier);
    m_shift = plainCombination && held.testFlag(Qt::ShiftModifier);
    m_ctrl = plainCombination && held.testFlag(Qt::ControlModifier);
}

bool InputKeys::keyPressed(InputBox box, const KeyStroke& stroke) {
    track(stroke.modifiers);
    if (stroke.composing) {
        return false;
    }
    if (m_ctrl && ctrlShortcut(box, stroke)) {
        return true;
    }
    if (box == InputBox::OneLine && !m_ctrl && !m_shift && scrollKey(stroke)) {
        return true;
    }
    if (isEnter(stroke.key)) {
        return enterKey(box);
    }
    return m_ctrl && filteredCharacter(stroke);
}

void InputKeys::keyReleased(InputBox /*box*/, const KeyStroke& stroke) {
    track(stroke.modifiers);
    if (stroke.key == Qt::Key_Control) {
        m_history.restart();
    }
}

bool InputKeys::ctrlShortcut(InputBox box, const KeyStroke& stroke) {
    // First by the physical key: with Shift a keypad digit reports a navigation key.
    if (const int digit = digitShortcutNumber(stroke); digit != 0) {
        m_fixedTarget.fixByShortcut(digit + (m_shift ? kShiftedShortcutOffset : 0), box);
        return true;
    }
    switch (stroke.key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            stepHistory(box, stroke.key == Qt::Key_Up);
            return true;
        case Qt::Key_M:
            m_boxes.switchInputMode(box);
            return true;
        case Qt::Key_L:
            if (m_list.isListVisible()) {
                m_list.focusList();
            }
            return true;
        case Qt::Key_A:
            m_boxes.selectAll(box);
            return true;
        case Qt::Key_J:
            m_fixedTarget.removePrefix(box);
            return true;
        case Qt::Key_N:
            m_fixedTarget.release();
            return true;
        default:
            return false;
    }
}

bool InputKeys::scrollKey(const KeyStroke& stroke) {
    ScrollStep step{};
    switch (stroke.key) {
        case Qt::Key_Up:
            step = ScrollStep::LineUp;
            break;
        case Qt::Key_Down:
            step = ScrollStep::LineDown;
            break;
        case Qt::Key_PageUp:
            step = ScrollStep::PageUp;
            break;
        case Qt::Key_PageDown:
            step = ScrollStep::PageDown;
            break;
        default:
            return false;
    }
    m_view.scroll(step);
    return true;
}

bool InputKeys::filteredCharacter(const KeyStroke& stroke) {
    const bool letter = stroke.key >= Qt::Key_A && stroke.key <= Qt::Key_Z;
    return (letter && !isEditingLetter(stroke.key)) || stroke.key == Qt::Key_Backspace;
}

bool InputKeys::enterKey(InputBox box) {
    if (m_ctrl) {
        return true;  // Ctrl+Enter never sends
    }
    if (box == InputBox::OneLine) {
        m_dispatcher.dispatch();
        return true;
    }
    // A plain Enter starts a new line.
    if (m_shift) {
        m_dispatcher.handOverMultiLine();
    }
    return m_shift;
}

bool InputKeys::viewKeyPressed(const KeyStroke& stroke) {
    if (!m_boxes.isOneLineEnabled() || stroke.key == Qt::Key_Shift ||
        stroke.key == Qt::Key_Control) {
        return false;
    }
    const Qt::KeyboardModifiers held = stroke.modifiers & kTracked;
    if (held == Qt::ShiftModifier || held == Qt::ControlModifier) {
        return false;
    }
    m_boxes.focus(m_boxes.boxInUse());
    return true;
}

void InputKeys::oneLineTextChanged() {
    if (m_boxes.boxInUse() != InputBox::OneLine) {
        return;
    }
    const QString text = m_boxes.text(InputBox::OneLine);
    if (text.contains(u'\r') || text.contains(u'\n')) {
        m_boxes.switchInputMode(InputBox::OneLine);
    }
}

void InputKeys::boxFocused() {
    m_view.setCaret(m_view.length());
}

void InputKeys::stepHistory(InputBox box, bool back) {
    const std::optional<QString> text = back ? m_history.stepBack() : m_history.stepForward();
    if (!text) {
        return;
    }
    m_boxes.setText(box, *text);
    m_boxes.setCaret(box, static_cast<int>(text->size()));
}

}  // namespace voxen

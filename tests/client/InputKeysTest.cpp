#include "client/input/InputTexts.h"
#include "tests/client/InputFixture.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

namespace texts = input_texts;

constexpr auto kNone = Qt::NoModifier;
constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kAlt = Qt::AltModifier;

KeyStroke stroke(int key, Qt::KeyboardModifiers modifiers = kNone, quint32 scanCode = 0) {
    return KeyStroke{key, modifiers, scanCode, false};
}

class InputKeysTest : public InputFixture {
protected:
    bool press(int key, Qt::KeyboardModifiers modifiers = kNone, InputBox box = InputBox::OneLine) {
        return keys.keyPressed(box, stroke(key, modifiers));
    }
    void release(int key, Qt::KeyboardModifiers modifiers = kNone) {
        keys.keyReleased(InputBox::OneLine, stroke(key, modifiers));
    }
};

TEST_F(InputKeysTest, TheFlagsFollowShiftAndCtrlAloneOrTogetherAndAltClearsBoth) {
    const struct {
        Qt::KeyboardModifiers modifiers;
        bool ctrl;
        bool shift;
    } cases[] = {
        {kNone, false, false},
        {kShift, false, true},
        {kCtrl, true, false},
        {kShift | kCtrl, true, true},
        {kAlt, false, false},
        {kCtrl | kAlt, false, false},
        {kShift | kCtrl | kAlt, false, false},
        {kCtrl | Qt::KeypadModifier, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.modifiers.toInt());
        press(Qt::Key_F5, c.modifiers);
        EXPECT_EQ(keys.ctrlHeld(), c.ctrl);
        EXPECT_EQ(keys.shiftHeld(), c.shift);
        release(Qt::Key_F5, c.modifiers);
        EXPECT_EQ(keys.ctrlHeld(), c.ctrl);
    }
}

TEST_F(InputKeysTest, EnterSendsFromTheOneLineBoxUnlessCtrlIsHeldOrAnInputMethodComposes) {
    connectWithThreeSlots();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        InputBox box;
        bool composing;
        bool sends;
        bool used;
    } cases[] = {
        {Qt::Key_Return, kNone, InputBox::OneLine, false, true, true},
        {Qt::Key_Enter, Qt::KeypadModifier, InputBox::OneLine, false, true, true},
        {Qt::Key_Return, kShift, InputBox::OneLine, false, true, true},
        {Qt::Key_Return, kCtrl, InputBox::OneLine, false, false, true},
        {Qt::Key_M, kCtrl, InputBox::OneLine, false, false, true},
        {Qt::Key_Return, kNone, InputBox::OneLine, true, false, false},
        {Qt::Key_Return, kNone, InputBox::MultiLine, false, false, false},
        {Qt::Key_Return, kCtrl, InputBox::MultiLine, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.modifiers.toInt() << " "
                                          << static_cast<int>(c.box) << " " << c.composing);
        surface = FakeInputSurface();
        surface.multiLine = c.box == InputBox::MultiLine;
        surface.setText(InputBox::OneLine, u"hello"_qs);
        endpoint().clearSent();
        EXPECT_EQ(keys.keyPressed(c.box, KeyStroke{c.key, c.modifiers, 0, c.composing}), c.used);
        EXPECT_EQ(endpoint().sent(),
                  c.sends ? QList<QByteArray>{"mes;hello"} : QList<QByteArray>());
    }
}

TEST_F(InputKeysTest, OnlyShiftEnterInTheMultiLineBoxHandsItsTextOver) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        InputBox box;
        int handOvers;
    } cases[] = {
        {Qt::Key_Return, kShift, InputBox::MultiLine, 1},
        {Qt::Key_Enter, kShift | Qt::KeypadModifier, InputBox::MultiLine, 1},
        {Qt::Key_Return, kNone, InputBox::MultiLine, 0},
        {Qt::Key_Return, kShift | kCtrl, InputBox::MultiLine, 0},
        {Qt::Key_Return, kShift | kAlt, InputBox::MultiLine, 0},
        {Qt::Key_Return, kShift, InputBox::OneLine, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.key << " " << c.modifiers.toInt() << " " << static_cast<int>(c.box));
        surface = FakeInputSurface();
        surface.multiLine = c.box == InputBox::MultiLine;
        surface.multiLineBox.text = u"x"_qs;
        keys.keyPressed(c.box, stroke(c.key, c.modifiers));
        EXPECT_EQ(surface.handOvers, c.handOvers);
    }
}

TEST_F(InputKeysTest, WhileCtrlIsHeldOnlyTheEditingLettersReachTheBox) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool used;
    } cases[] = {
        {Qt::Key_V, kCtrl, false},          {Qt::Key_C, kCtrl, false},
        {Qt::Key_X, kCtrl, false},          {Qt::Key_Z, kCtrl, false},
        {Qt::Key_Z, kCtrl | kShift, false}, {Qt::Key_K, kCtrl, true},
        {Qt::Key_H, kCtrl, true},           {Qt::Key_Backspace, kCtrl, true},
        {Qt::Key_Left, kCtrl, false},       {Qt::Key_Delete, kCtrl, false},
        {Qt::Key_K, kNone, false},          {Qt::Key_K, kShift, false},
        {Qt::Key_K, kCtrl | kAlt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.modifiers.toInt());
        EXPECT_EQ(press(c.key, c.modifiers), c.used);
        EXPECT_EQ(press(c.key, c.modifiers, InputBox::MultiLine), c.used);
    }
}

TEST_F(InputKeysTest, CtrlNReleasesTheFixedTarget) {
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 4));
    surface.setText(InputBox::OneLine, u"/p 4 hello"_qs);
    EXPECT_TRUE(press(Qt::Key_N, kCtrl));
    EXPECT_EQ(settings.read(client_settings::kFixedTarget, -1), 0);
    EXPECT_EQ(surface.text(InputBox::OneLine), u"hello"_qs);
    EXPECT_EQ(shown(), QStringList{texts::kFixReleased.toString()});
}

TEST_F(InputKeysTest, CtrlShortcutsActOnTheBoxTheyWereTypedIn) {
    surface.setText(InputBox::OneLine, u"/p 4 hello"_qs);
    EXPECT_TRUE(press(Qt::Key_A, kCtrl));
    EXPECT_TRUE(surface.oneLine.allSelected);

    EXPECT_TRUE(press(Qt::Key_J, kCtrl));
    EXPECT_EQ(surface.text(InputBox::OneLine), u"hello"_qs);
    EXPECT_TRUE(press(Qt::Key_J, kCtrl));
    EXPECT_EQ(surface.text(InputBox::OneLine), QString()) << "without a prefix it is emptied";

    surface.setText(InputBox::MultiLine, u"/p 12 x"_qs);
    EXPECT_TRUE(press(Qt::Key_J, kCtrl | kShift, InputBox::MultiLine));
    EXPECT_EQ(surface.text(InputBox::MultiLine), u"x"_qs);

    EXPECT_TRUE(press(Qt::Key_L, kCtrl));
    EXPECT_EQ(surface.focused, QString()) << "the list is hidden";
    surface.listVisible = true;
    EXPECT_TRUE(press(Qt::Key_L, kCtrl));
    EXPECT_EQ(surface.focused, u"list"_qs);

    EXPECT_TRUE(press(Qt::Key_M, kCtrl));
    EXPECT_TRUE(press(Qt::Key_M, kCtrl, InputBox::MultiLine));
    EXPECT_EQ(surface.switchedFrom, QStringList({u"one"_qs, u"multi"_qs}));
}

TEST_F(InputKeysTest, CtrlUpAndDownWalkTheHistoryAndReleasingCtrlStartsOver) {
    for (const QString& line : {u"one"_qs, u"two"_qs, u"three"_qs}) {
        history.record(line);
    }
    const auto text = [this] { return surface.text(InputBox::OneLine); };
    EXPECT_TRUE(press(Qt::Key_Up, kCtrl));
    EXPECT_EQ(text(), u"three"_qs);
    press(Qt::Key_Up, kCtrl);
    press(Qt::Key_Up, kCtrl);
    press(Qt::Key_Up, kCtrl);
    EXPECT_EQ(text(), u"one"_qs);
    EXPECT_EQ(surface.caret(InputBox::OneLine), 3);
    EXPECT_TRUE(press(Qt::Key_Down, kCtrl | kShift));
    EXPECT_EQ(text(), u"two"_qs);

    release(Qt::Key_Shift, kCtrl);  // not the Ctrl key: the walk goes on
    press(Qt::Key_Up, kCtrl);
    EXPECT_EQ(text(), u"one"_qs);

    release(Qt::Key_Control);
    press(Qt::Key_Down, kCtrl);
    EXPECT_EQ(text(), QString()) << "from after the newest, a step down stays there";
    release(Qt::Key_Control);
    press(Qt::Key_Up, kCtrl);
    EXPECT_EQ(text(), u"three"_qs);
    EXPECT_TRUE(view.scrolls().empty());

    // Keypad 8 with Shift reports Up, but it is the digit key.
    EXPECT_TRUE(keys.keyPressed(InputBox::OneLine, stroke(Qt::Key_Up, kCtrl | kShift, 80)));
    EXPECT_EQ(text(), u"three"_qs);
}

TEST_F(InputKeysTest, ArrowsAndPageKeysScrollTheConversationFromTheOneLineBoxOnly) {
    EXPECT_TRUE(press(Qt::Key_Up));
    EXPECT_TRUE(press(Qt::Key_Down));
    EXPECT_TRUE(press(Qt::Key_PageUp));
    EXPECT_TRUE(press(Qt::Key_PageDown));
    EXPECT_EQ(view.scrolls(), (std::vector<ScrollStep>{ScrollStep::LineUp, ScrollStep::LineDown,
                                                       ScrollStep::PageUp, ScrollStep::PageDown}));
    EXPECT_FALSE(press(Qt::Key_Up, kShift));
    EXPECT_FALSE(press(Qt::Key_Up, kNone, InputBox::MultiLine));
    EXPECT_FALSE(press(Qt::Key_Left));
    EXPECT_EQ(view.scrolls().size(), 4u);
    EXPECT_TRUE(press(Qt::Key_PageDown, kAlt)) << "Alt clears both flags";
}

TEST(DigitShortcutTest, TheDigitIsThePhysicalKeyOfTheTopRowOrTheKeypad) {
    const struct {
        int key;
        quint32 scanCode;
        int number;
    } cases[] = {
        {Qt::Key_1, 10, 1},        {Qt::Key_9, 18, 9},
        {Qt::Key_0, 19, 10},       {Qt::Key_At, 11, 2},    // Shift+2 on a US layout
        {Qt::Key_QuoteDbl, 11, 2},                         // Shift+2 on a Japanese layout
        {Qt::Key_7, 79, 7},        {Qt::Key_Home, 79, 7},  // Shift with keypad 7
        {Qt::Key_1, 87, 1},        {Qt::Key_End, 87, 1},
        {Qt::Key_0, 90, 10},       {Qt::Key_Insert, 90, 10},
        {Qt::Key_5, 84, 5},        {Qt::Key_3, 0, 3},  // no physical key known
        {Qt::Key_0, 0, 10},        {Qt::Key_A, 38, 0},
        {Qt::Key_Minus, 20, 0},    {Qt::Key_Home, 110, 0},
        {Qt::Key_Exclam, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(digitShortcutNumber(KeyStroke{c.key, Qt::ControlModifier, c.scanCode, false}),
                  c.number)
            << c.key << " " << c.scanCode;
    }
}

TEST_F(InputKeysTest, TypingIntoTheConversationSendsTheFocusBackToTheInput) {
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool toInput;
    } cases[] = {
        {Qt::Key_A, kNone, true},
        {Qt::Key_Return, kNone, true},
        {Qt::Key_Left, kShift, false},
        {Qt::Key_C, kCtrl, false},
        {Qt::Key_Shift, kShift, false},
        {Qt::Key_Control, kCtrl, false},
        {Qt::Key_Left, kShift | kCtrl, true},
        {Qt::Key_F, kAlt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.key << " " << c.modifiers.toInt());
        surface.focused.clear();
        EXPECT_EQ(keys.viewKeyPressed(stroke(c.key, c.modifiers)), c.toInput);
        EXPECT_EQ(surface.focused, c.toInput ? u"one"_qs : QString());
    }
    surface.multiLine = true;
    EXPECT_TRUE(keys.viewKeyPressed(stroke(Qt::Key_A)));
    EXPECT_EQ(surface.focused, u"multi"_qs);

    surface.oneLineEnabled = false;
    surface.focused.clear();
    EXPECT_FALSE(keys.viewKeyPressed(stroke(Qt::Key_A)));
    EXPECT_EQ(surface.focused, QString());
}

TEST_F(InputKeysTest, ALineBreakReachingTheOneLineBoxSwitchesToTheMultiLineBox) {
    for (const QString& text : {u"ab"_qs, u"a\r\nb"_qs, u"a\nb"_qs, u"a\rb"_qs}) {
        surface = FakeInputSurface();
        surface.setText(InputBox::OneLine, text);
        keys.oneLineTextChanged();
        EXPECT_EQ(surface.boxInUse(), text == u"ab" ? InputBox::OneLine : InputBox::MultiLine)
            << text.toStdString();
        EXPECT_EQ(surface.text(surface.boxInUse()), text);
    }
    surface.setText(InputBox::OneLine, u"a\nb"_qs);  // the multi-line box is already in use
    keys.oneLineTextChanged();
    EXPECT_EQ(surface.switchedFrom, QStringList{u"one"_qs});
}

TEST_F(InputKeysTest, FocusEnteringABoxPutsTheConversationsCaretAtItsEnd) {
    conversation.showNotice(u"a line"_qs);
    view.setCaret(0);
    keys.boxFocused();
    EXPECT_EQ(view.caret(), view.length());
}

}  // namespace
}  // namespace voxen::testing

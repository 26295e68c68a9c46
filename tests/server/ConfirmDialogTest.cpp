#include "server/window/ConfirmDialog.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace voxen {
using namespace Qt::StringLiterals;
namespace {

enum class Answer { None, Yes, No };

void PrintTo(Answer answer, std::ostream* out) {
    *out << (answer == Answer::Yes ? "Yes" : answer == Answer::No ? "No" : "none");
}

// Keys reach the dialog through the focused button, which the dialog opens with on Yes.
TEST(ConfirmDialogTest, TheButtonsLettersAnswerWithoutAltAndEscIsNo) {
    const struct {
        const char* label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Answer answer;
    } cases[] = {
        {"Y", Qt::Key_Y, Qt::NoModifier, Answer::Yes},
        {"Shift+Y", Qt::Key_Y, Qt::ShiftModifier, Answer::Yes},
        {"N", Qt::Key_N, Qt::NoModifier, Answer::No},
        {"Shift+N", Qt::Key_N, Qt::ShiftModifier, Answer::No},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, Answer::No},
        {"Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, Answer::None},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, Answer::None},
        {"a letter of neither button", Qt::Key_A, Qt::NoModifier, Answer::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget owner;
        Answer answer = Answer::None;
        ConfirmDialog dialog(
            &owner, u"サーバを終了しますか？"_s,
            [&] {
                answer = Answer::Yes;
                return true;
            },
            [&] { answer = Answer::No; });
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(dialog.findChild<QPushButton*>(u"cmdYes"_s), c.key, c.modifiers);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(dialog.isVisible(), c.answer == Answer::None);
    }
}

}  // namespace
}  // namespace voxen

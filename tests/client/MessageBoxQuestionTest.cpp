#include "client/links/MessageBoxQuestion.h"
#include "tests/support/ModalWatcher.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

TEST(MessageBoxQuestionTest, AsksWithYesAndNoAndTellsWhichWasChosen) {
    QWidget owner;
    MessageBoxQuestion question(&owner);
    for (const QMessageBox::StandardButton choice : {QMessageBox::Yes, QMessageBox::No}) {
        ModalWatcher modals;
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        modals.answer([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = messageText(box);
            icon = box->icon();
            buttons = box->standardButtons();
            box->button(choice)->click();
        });
        const bool yes = question.ask(u"/log Command"_qs, u"Error(2):a\r\nb"_qs);
        EXPECT_EQ(yes, choice == QMessageBox::Yes);
        EXPECT_EQ(modals.pending(), 0);
        EXPECT_EQ(title, u"/log Command"_qs);
        EXPECT_EQ(text, u"Error(2):a\nb"_qs);
        EXPECT_EQ(icon, QMessageBox::Information);
        EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
    }
}

// Keys reach the box through its focused button, as in the desktop's own question boxes.
TEST(MessageBoxQuestionTest, TheButtonsLettersAnswerWithoutAltAndEscIsNo) {
    const struct {
        const char* label;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool yes;
    } cases[] = {
        {"Y", Qt::Key_Y, Qt::NoModifier, true},
        {"Shift+Y", Qt::Key_Y, Qt::ShiftModifier, true},
        {"N", Qt::Key_N, Qt::NoModifier, false},
        {"Esc", Qt::Key_Escape, Qt::NoModifier, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget owner;
        MessageBoxQuestion question(&owner);
        ModalWatcher modals(2000);
        modals.answer([&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            ASSERT_NE(box, nullptr);
            QTest::keyClick(box->defaultButton(), c.key, c.modifiers);
        });
        EXPECT_EQ(question.ask(u"Voxen - Client"_qs, u"送信しますか？"_qs), c.yes);
        EXPECT_EQ(modals.unanswered(), 0) << "the key left the box open";
    }
}

}  // namespace
}  // namespace voxen::testing

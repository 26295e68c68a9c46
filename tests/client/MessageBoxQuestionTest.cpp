#include "client/links/MessageBoxQuestion.h"
#include "tests/support/ModalWatcher.h"

#include <QAbstractButton>
#include <QMessageBox>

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

}  // namespace
}  // namespace voxen::testing

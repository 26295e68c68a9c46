#include "platform/ui/QtTranslations.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace voxen {
using namespace Qt::StringLiterals;

namespace {

QStringList contextMenuTexts() {
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts.append(action->text());
        }
    }
    return texts;
}

TEST(QtTranslations, QtsOwnTextsTurnJapaneseWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(contextMenuTexts().join(u'|').contains(u"&Paste"_s));

    ASSERT_TRUE(installQtJapaneseTranslations(*QCoreApplication::instance()));

    const QString menu = contextMenuTexts().join(u'|');
    for (const QString& english : {u"&Undo"_s, u"Cu&t"_s, u"&Copy"_s, u"&Paste"_s}) {
        EXPECT_FALSE(menu.contains(english)) << menu.toStdString();
    }
    EXPECT_TRUE(menu.contains(u"貼り付け"_s)) << menu.toStdString();
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), u"キャンセル"_s);
}

}  // namespace
}  // namespace voxen

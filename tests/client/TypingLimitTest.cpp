// The one-line box's limit: it stops what the user types or pastes, never what the client puts
// there, and lets the user delete and retype inside a longer text the client put there.
#include "client/window/TypingLimit.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace voxen::testing {
namespace {

const QString kDigits = u"0123456789"_qs;

void type(QLineEdit& box, const QString& text) {
    QTest::keyClicks(&box, text);
}

void backspace(QLineEdit& box, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::keyClick(&box, Qt::Key_Backspace);
    }
}

void paste(QLineEdit& box, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
}

TEST(TypingLimit, StopsTypingAndPastingButNeverCutsTheClientsText) {
    const struct {
        const char* what;
        QString clientText;  // set before the user acts
        std::function<void(QLineEdit&, TypingLimit&)> user;
        QString text;
        int caret;
    } cases[] = {
        {"typing stops at the limit",
         {},
         [](QLineEdit& b, TypingLimit&) { type(b, QString(170, u'a')); },
         QString(150, u'a'),
         150},
        {"a paste keeps what fits",
         {},
         [](QLineEdit& b, TypingLimit&) {
             type(b, QString(140, u'a'));
             paste(b, kDigits + kDigits);
         },
         QString(140, u'a') + kDigits,
         150},
        {"a longer text of the client stays whole",
         QString(300, u'c'),
         {},
         QString(300, u'c'),
         300},
        {"typing cannot lengthen it", QString(300, u'c'),
         [](QLineEdit& b, TypingLimit&) { type(b, u"zz"_qs); }, QString(300, u'c'), 300},
        {"inside it a character is deleted and retyped", kDigits + QString(150, u'c'),
         [](QLineEdit& b, TypingLimit&) {
             b.setCursorPosition(5);
             backspace(b);
             type(b, u"zy"_qs);
         },
         u"0123z56789"_qs + QString(150, u'c'), 5},
        {"deleted down to the limit, the limit binds again", QString(152, u'c'),
         [](QLineEdit& b, TypingLimit&) {
             backspace(b, 2);
             type(b, u"z"_qs);
         },
         QString(150, u'c'), 150},
        // Reaching the limit again changes what the line edit takes, not where its caret is.
        {"reaching the limit inside the text keeps the caret there", kDigits + QString(141, u'c'),
         [](QLineEdit& b, TypingLimit&) {
             b.setCursorPosition(5);
             backspace(b, 2);
             type(b, u"z"_qs);
         },
         u"012z56789"_qs + QString(141, u'c'), 4},
        {"a lower limit keeps a longer typed text and stops it growing",
         {},
         [](QLineEdit& b, TypingLimit& limit) {
             limit.setLimit(32767);
             type(b, QString(200, u'a'));
             limit.setLimit(150);
             type(b, u"z"_qs);
         },
         QString(200, u'a'),
         200},
        {"a higher limit takes more typing",
         {},
         [](QLineEdit& b, TypingLimit& limit) {
             type(b, QString(150, u'a'));
             limit.setLimit(300);
             type(b, QString(10, u'b'));
         },
         QString(150, u'a') + QString(10, u'b'),
         160},
        {"a new limit keeps the selection", u"hello"_qs,
         [](QLineEdit& b, TypingLimit& limit) {
             b.setSelection(4, -3);
             limit.setLimit(300);
             type(b, u"ipp"_qs);
         },
         u"hippo"_qs, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit box;
        TypingLimit limit(&box);
        box.show();
        box.setFocus();
        limit.setText(c.clientText);
        if (c.user) {
            c.user(box, limit);
        }
        EXPECT_EQ(box.text(), c.text);
        EXPECT_EQ(box.cursorPosition(), c.caret);
    }
}

}  // namespace
}  // namespace voxen::testing

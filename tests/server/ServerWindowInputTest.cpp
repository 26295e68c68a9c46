// The settings boxes under the keys an operator presses and the texts an operator pastes.
#include "tests/server/ServerWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace voxen {
using namespace Qt::StringLiterals;

namespace {

// A key as the X11 platform delivers it: the text a key carries there, control characters
// included (Tab "\t", Delete "\x7f", Ctrl+C "\x03").
struct Stroke {
    Qt::Key key;
    const char16_t* text;
    Qt::KeyboardModifiers modifiers = {};
};

const Stroke kTab{Qt::Key_Tab, u"\t"};
const Stroke kShiftTab{Qt::Key_Backtab, u"\t", Qt::ShiftModifier};
const Stroke kHome{Qt::Key_Home, u""};
const Stroke kEnd{Qt::Key_End, u""};
const Stroke kLeft{Qt::Key_Left, u""};
const Stroke kDelete{Qt::Key_Delete, u"\x7f"};
const Stroke kSelectAll{Qt::Key_A, u"\x01", Qt::ControlModifier};
const Stroke kCopy{Qt::Key_C, u"\x03", Qt::ControlModifier};
const Stroke kCut{Qt::Key_X, u"\x18", Qt::ControlModifier};
const Stroke kPaste{Qt::Key_V, u"\x16", Qt::ControlModifier};
const Stroke kShiftInsert{Qt::Key_Insert, u"", Qt::ShiftModifier};
const Stroke kUndo{Qt::Key_Z, u"\x1a", Qt::ControlModifier};

class ServerWindowInputTest : public testing::ServerWindowFixture {
protected:
    void SetUp() override {
        open();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void press(QWidget* target, const Stroke& stroke) {
        QTest::sendKeyEvent(QTest::Click, target, stroke.key, QString::fromUtf16(stroke.text),
                            stroke.modifiers);
    }

    // Focuses the box with its text and puts the caret at `caret` (-1: select the whole text).
    QLineEdit* prepare(const char* name, const QString& text, int caret) {
        auto* box = find<QLineEdit>(name);
        box->setFocus();
        box->setText(text);
        if (caret < 0) {
            box->selectAll();
        } else {
            box->setCursorPosition(caret);
        }
        return box;
    }

    QString focused() const {
        QWidget* widget = QApplication::focusWidget();
        return widget != nullptr ? widget->objectName() : QString();
    }
};

TEST_F(ServerWindowInputTest, TabAndShiftTabMoveThroughTheSettingsBoxes) {
    const std::pair<const char*, const char*> forward[] = {
        {"txtPort", "txtClientMax"},  {"txtClientMax", "txtstrMax"}, {"txtstrMax", "txtConnect"},
        {"txtConnect", "chkObserve"}, {"chkObserve", "txtObserve"},  {"txtObserve", "cmdStart"},
    };
    for (const auto& [from, to] : forward) {
        SCOPED_TRACE(from);
        find<QWidget>(from)->setFocus();
        press(QApplication::focusWidget(), kTab);
        EXPECT_EQ(focused(), QLatin1String(to));
        press(QApplication::focusWidget(), kShiftTab);
        EXPECT_EQ(focused(), QLatin1String(from));
    }
}

TEST_F(ServerWindowInputTest, EditingAndClipboardKeysWorkAsInAnyBox) {
    struct Case {
        const char* what;
        int caret;
        std::vector<Stroke> keys;
        const char16_t* text;
        const char16_t* clipboard;
    };
    const Case cases[] = {
        {"Delete at the start", 2, {kHome, kDelete}, u"234", u"before"},
        {"Delete before the end", 0, {kEnd, kLeft, kDelete}, u"123", u"before"},
        {"select all and copy", 2, {kSelectAll, kCopy}, u"1234", u"1234"},
        {"select all and cut", 2, {kSelectAll, kCut}, u"", u"1234"},
        {"cut, then undo", -1, {kCut, kUndo}, u"1234", u"1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(u"before"_s);
        QLineEdit* box = prepare("txtConnect", u"1234"_s, c.caret);
        for (const Stroke& stroke : c.keys) {
            press(box, stroke);
        }
        EXPECT_EQ(box->text(), QString::fromUtf16(c.text));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf16(c.clipboard));
    }
}

TEST_F(ServerWindowInputTest, APastedTextIsTypedThroughTheDigitFilterAndTheLimit) {
    struct Case {
        const char* box;
        const char16_t* before;
        int caret;
        const char16_t* pasted;
        const char16_t* after;
    };
    const Case cases[] = {
        {"txtClientMax", u"", 0, u"ab99999", u"99"},
        {"txtConnect", u"987", 3, u"ab99999", u"9879"},
        {"txtConnect", u"12", 1, u"x3y4z5", u"1342"},
        {"txtConnect", u"1234", -1, u"5a6", u"56"},
        {"txtPort", u"1103", -1, u"abc", u"1103"},
        {"txtObserve", u"3", 1, u"１２", u"3"},
        {"txtstrMax", u"150", 3, u"1-2 3", u"150123"},
    };
    for (const Stroke& stroke : {kPaste, kShiftInsert}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromUtf16(c.pasted).toStdString() + " into " + c.box);
            QGuiApplication::clipboard()->setText(QString::fromUtf16(c.pasted));
            QLineEdit* box = prepare(c.box, QString::fromUtf16(c.before), c.caret);
            press(box, stroke);
            EXPECT_EQ(box->text(), QString::fromUtf16(c.after));
        }
    }
}

TEST_F(ServerWindowInputTest, TheContextMenuPasteObeysTheSameRules) {
    QGuiApplication::clipboard()->setText(u"x12345"_s);
    QLineEdit* box = prepare("txtConnect", u"9"_s, 1);
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2),
                              box->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(box, &request);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
        2000));
    const auto actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
        return action->text().startsWith(u"&Paste"_s);
    });
    ASSERT_NE(paste, actions.end());
    (*paste)->trigger();
    menu->close();
    EXPECT_EQ(box->text(), u"9123"_s);
}

TEST_F(ServerWindowInputTest, AFrozenBoxTakesNoPaste) {
    QGuiApplication::clipboard()->setText(u"42"_s);
    QLineEdit* box = prepare("txtConnect", u"900"_s, 3);
    box->setReadOnly(true);
    press(box, kPaste);
    EXPECT_EQ(box->text(), u"900"_s);
}

}  // namespace
}  // namespace voxen

// The one-line box in the real window: the user's typing stops at the limit, while every text
// the client puts there itself (a list row's prefix, Ctrl+digit, Ctrl+M, the history, the
// multi-line box's Shift+Enter) arrives whole.
#include "client/connection/ClientConnection.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "platform/richtext/QtRichTextView.h"
#include "tests/client/WindowRig.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace voxen::testing {
namespace {

const QString kTyped(149, u'a');

void typeInto(QWidget& box, const QString& text) {
    QTest::keyClicks(&box, text);
}

// A window of its own per case: a fixed target or a history would carry over.
class TypingRig {
public:
    TypingRig() {
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        input().setFocus();
    }

    FakeSocketEndpoint& endpoint() { return m_rig.endpoint(); }
    QLineEdit& input() { return *m_window.input(); }
    QPlainTextEdit& multiLine() { return *m_window.multiLineInput(); }
    QListView& list() { return *m_window.listWindow()->list(); }

    // Slots 1 to 3 taken, the server's limit 150.
    void connectWithRows() {
        m_window.connection().runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        endpoint().completeConnect();
        endpoint().receive(
            "\r\nmax;150\r\n\r\ncom;1;10.0.0.1;Taro\r\n\r\ncom;2;10.0.0.2;Jiro\r\n"
            "\r\ncom;3;10.0.0.3;Hanako\r\n");
        endpoint().clearSent();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&m_window);
        input().setFocus();
    }
    void doubleClickRow(int row) {
        const QPoint centre = list().visualRect(list().model()->index(row, 0)).center();
        QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(list().viewport(), Qt::LeftButton, {}, centre);
    }

    ClientWindow& window() { return m_window; }

private:
    WindowRig m_rig;
    ClientWindow& m_window = m_rig.window;
};

TEST(ClientWindowTypingLimit, TypingStopsAtTheLimit) {
    TypingRig rig;
    typeInto(rig.input(), QString(170, u'a'));
    EXPECT_EQ(rig.input().text(), QString(150, u'a'));
}

TEST(ClientWindowTypingLimit, TheClientsOwnEditsKeepEveryTypedCharacter) {
    const struct {
        const char* what;
        std::function<void(TypingRig&)> edit;
        QString text;
    } cases[] = {
        {"a double-click on a row", [](TypingRig& t) { t.doubleClickRow(2); },
         u"/p 3 "_qs + kTyped},
        {"Enter on a row of the list",
         [](TypingRig& t) {
             t.list().setCurrentIndex(t.list().model()->index(1, 0));
             QTest::keyClick(&t.list(), Qt::Key_Return);
         },
         u"/p 2 "_qs + kTyped},
        {"Ctrl+3",
         [](TypingRig& t) { QTest::keyClick(&t.input(), Qt::Key_3, Qt::ControlModifier); },
         u"/p 3 "_qs + kTyped},
        {"Ctrl+M there and back with 151 more",
         [](TypingRig& t) {
             QTest::keyClick(&t.input(), Qt::Key_M, Qt::ControlModifier);
             t.multiLine().moveCursor(QTextCursor::End);
             typeInto(t.multiLine(), QString(151, u'b'));
             QTest::keyClick(&t.multiLine(), Qt::Key_M, Qt::ControlModifier);
         },
         kTyped + QString(151, u'b')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TypingRig rig;
        rig.connectWithRows();
        typeInto(rig.input(), kTyped);
        c.edit(rig);
        EXPECT_FALSE(rig.input().isHidden());
        EXPECT_EQ(rig.input().text(), c.text);
        typeInto(rig.input(), u"z"_qs);
        EXPECT_EQ(rig.input().text(), c.text) << "typing still stops";
        QTest::keyClick(&rig.input(), Qt::Key_Backspace);
        EXPECT_EQ(rig.input().text().size(), c.text.size() - 1) << "deleting goes on";
    }
}

// With no limit from the server a long line is sent; recalled under a limit, it comes back whole.
TEST(ClientWindowTypingLimit, ALineFromTheHistoryComesBackWhole) {
    TypingRig rig;
    rig.connectWithRows();
    rig.endpoint().receive("\r\nmax;0\r\n");
    const QString line(300, u'h');
    typeInto(rig.input(), line);
    QTest::keyClick(&rig.input(), Qt::Key_Return);
    EXPECT_EQ(rig.endpoint().sent(), QList<QByteArray>{"mes;" + line.toLatin1()});
    rig.endpoint().receive("\r\nmax;150\r\n");
    QTest::keyClick(&rig.input(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(rig.input().text(), line);
}

// Not connected, the hand-over cuts nothing: the connect check sees the line break and hands
// the whole draft back.
TEST(ClientWindowTypingLimit, ShiftEnterWhileClosedKeepsALongDraftWithALineBreak) {
    TypingRig rig;
    QTest::keyClick(&rig.input(), Qt::Key_M, Qt::ControlModifier);
    const QString draft = QString(150, u'd') + u"\n"_qs + QString(20, u'e');
    rig.multiLine().setPlainText(draft);
    ModalWatcher watcher;
    QTest::keyClick(&rig.multiLine(), Qt::Key_Return, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(watcher.unanswered(), 0);
    EXPECT_TRUE(rig.window().view().text().contains(u"*** 改行は指定できません ***"_qs));
    EXPECT_FALSE(rig.window().view().text().contains(u"*** Hostの設定が不正です ***"_qs));
    EXPECT_EQ(rig.multiLine().toPlainText(), draft);
    EXPECT_FALSE(rig.multiLine().isHidden());
    EXPECT_EQ(rig.input().text(), QString());
    EXPECT_TRUE(rig.window().connection().isClosed()) << "nothing connects";
}

// Connected under the limit, a text longer than the one-line box takes is still sent whole.
TEST(ClientWindowTypingLimit, ShiftEnterWithoutALimitSendsTheWholeText) {
    TypingRig rig;
    rig.connectWithRows();
    rig.endpoint().receive("\r\nmax;0\r\n");
    QTest::keyClick(&rig.input(), Qt::Key_M, Qt::ControlModifier);
    rig.multiLine().setPlainText(QString(200, u'm'));
    QTest::keyClick(&rig.multiLine(), Qt::Key_Return, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.endpoint().sent(), QList<QByteArray>{"mes;" + QByteArray(200, 'm')});
}

}  // namespace
}  // namespace voxen::testing

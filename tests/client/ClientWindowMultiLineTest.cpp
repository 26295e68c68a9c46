// The multi-line box in the real window: sending with Shift+Enter, the length question, the
// titles while typing, the hints of every element and the layout of both modes.
#include "client/connection/ClientConnection.h"
#include "client/settings/ClientSettings.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/ui/Twips.h"
#include "tests/client/WindowRig.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace voxen::testing {
namespace {

constexpr QStringView kPlain = u"Voxen - Client";
constexpr QStringView kTyping = u"Voxen - Client Ctrl+Mで1行入力 Shift+Enterで送信";

class ClientWindowMultiLineTest : public ::testing::Test {
protected:
    ClientWindowMultiLineTest() {
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        m_window.input()->setFocus();
    }

    FakeSocketEndpoint& endpoint() { return m_rig.endpoint(); }
    QLineEdit& input() { return *m_window.input(); }
    QPlainTextEdit& multiLine() { return *m_window.multiLineInput(); }

    void connectWithLimit(int limit) {
        m_window.connection().runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        endpoint().completeConnect();
        endpoint().receive(QByteArray("\r\nmax;" + QByteArray::number(limit) + "\r\n"));
        endpoint().clearSent();
        // The offscreen platform activates every window shown, the list window too.
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&m_window);
    }
    void toMultiLine() { QTest::keyClick(&input(), Qt::Key_M, Qt::ControlModifier); }
    // Turning the hints off and on again puts the plain title back.
    void showPlainTitle() {
        for (int i = 0; i < 2; ++i) {
            input().setText(u"/hint"_qs);
            QTest::keyClick(&input(), Qt::Key_Return);
        }
        ASSERT_EQ(m_window.windowTitle(), kPlain);
    }
    // Shift+Enter, then the one-line box's Enter that it posts.
    void send() {
        QTest::keyClick(&multiLine(), Qt::Key_Return, Qt::ShiftModifier);
        QCoreApplication::processEvents();
    }

    WindowRig m_rig;
    ClientWindow& m_window = m_rig.window;
};

TEST_F(ClientWindowMultiLineTest, ShiftEnterSendsTheLinesWithCrLfAndTheBoxStaysInUse) {
    connectWithLimit(150);
    toMultiLine();
    QTest::keyClicks(&multiLine(), u"one"_qs);
    QTest::keyClick(&multiLine(), Qt::Key_Return);
    QTest::keyClicks(&multiLine(), u"two"_qs);
    QTest::keyClick(&multiLine(), Qt::Key_Return);
    QTest::keyClicks(&multiLine(), u"three"_qs);
    send();
    EXPECT_EQ(endpoint().sent(), QList<QByteArray>{"mes;one\r\ntwo\r\nthree"});
    EXPECT_EQ(multiLine().toPlainText(), QString());
    EXPECT_FALSE(multiLine().isHidden());
    EXPECT_TRUE(multiLine().hasFocus());

    QTest::keyClick(&multiLine(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(multiLine().toPlainText(), u"one\ntwo\nthree"_qs) << "recorded in the history";

    endpoint().clearSent();
    multiLine().clear();
    send();
    EXPECT_TRUE(endpoint().sent().isEmpty()) << "an empty box sends nothing";
}

TEST_F(ClientWindowMultiLineTest, ACommandFromTheMultiLineBoxRunsAsFromTheOneLineBox) {
    connectWithLimit(150);
    toMultiLine();
    QTest::keyClicks(&multiLine(), u"/p 9 x"_qs);
    send();
    EXPECT_TRUE(endpoint().sent().isEmpty());
    EXPECT_TRUE(m_window.view().text().contains(u"*** 送信先のソケットが見つかりません ***"_qs));
}

TEST_F(ClientWindowMultiLineTest, WhileClosedAConnectLineWithLineBreaksComesBackToTheBox) {
    toMultiLine();
    multiLine().setPlainText(u"127.0.0.1\n:2000"_qs);
    ModalWatcher watcher;
    send();
    EXPECT_EQ(watcher.unanswered(), 0) << "no question while not connected";
    EXPECT_TRUE(m_window.view().text().contains(u"*** 改行は指定できません ***"_qs));
    EXPECT_EQ(multiLine().toPlainText(), u"127.0.0.1\n:2000"_qs);
    EXPECT_FALSE(multiLine().isHidden());
    EXPECT_EQ(input().text(), QString());
}

TEST_F(ClientWindowMultiLineTest, AnOverLongTextAsksAndYesSendsItCutWhileNoKeepsIt) {
    connectWithLimit(10);
    toMultiLine();
    const QString text = u"0123456789ab"_qs;
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        multiLine().setPlainText(text);
        ModalWatcher watcher;
        QString title;
        QString shown;
        watcher.answer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            shown = box->text();
            ASSERT_NE(box->button(QMessageBox::Yes), nullptr);
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        send();
        EXPECT_EQ(watcher.pending(), 0);
        EXPECT_EQ(title, u"Voxen - Client"_qs);
        EXPECT_EQ(shown,
                  u"テキストが10文字を超えています。\n10文字以降のテキストは無視されます。\n"
                  u"送信しますか？"_qs);
        EXPECT_EQ(endpoint().sent(),
                  yes ? QList<QByteArray>{"mes;0123456789"} : QList<QByteArray>());
        EXPECT_EQ(multiLine().toPlainText(), yes ? QString() : text);
    }
}

TEST_F(ClientWindowMultiLineTest, TypingShowsTheTypingTitleAndTheWarningBeyondTheLimit) {
    connectWithLimit(5);
    toMultiLine();
    QTest::keyClicks(&multiLine(), u"abcde"_qs);
    EXPECT_EQ(m_window.windowTitle(), kTyping);
    QTest::keyClicks(&multiLine(), u"f"_qs);
    EXPECT_EQ(
        m_window.windowTitle(),
        u"Voxen - Client ***テキストが5文字を超えています 5文字以降の文字列は無視されます***"_qs);
    EXPECT_FALSE(m_window.titleFree());
    QTest::keyClick(&multiLine(), Qt::Key_Backspace);
    EXPECT_EQ(m_window.windowTitle(), kPlain);
    QTest::keyClick(&multiLine(), Qt::Key_Backspace);
    EXPECT_EQ(m_window.windowTitle(), kTyping);
}

TEST_F(ClientWindowMultiLineTest, EveryElementShowsItsHintOnPointerMoveAndFocus) {
    connectWithLimit(150);
    QListView* list = m_window.listWindow()->list();
    const struct {
        QWidget* target;
        QWidget* focusTarget;
        QStringView title;
    } cases[] = {
        {&input(), &input(), u"Voxen - Client (Ctrl+Mで複数行入力 Enterで送信)"},
        {multiLine().viewport(), &multiLine(),
         u"Voxen - Client (Ctrl+Mで1行入力 Shift+Enterで送信)"},
        {m_window.view().widget()->viewport(), m_window.view().widget(),
         u"Voxen - Client (Shift+矢印キーで文字選択 Ctrl+Cで選択範囲コピー)"},
        {list->viewport(), list, u"Voxen - Client (ダブルクリックかEnterで/pコマンド挿入)"},
        {m_window.listWindow(), list, u"Voxen - Client (ダブルクリックかEnterで/pコマンド挿入)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toString().toStdString());
        showPlainTitle();
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(c.target, &move);
        EXPECT_EQ(m_window.windowTitle(), c.title);

        showPlainTitle();
        QFocusEvent focusIn(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(c.focusTarget, &focusIn);
        EXPECT_EQ(m_window.windowTitle(), c.title);
    }
}

TEST_F(ClientWindowMultiLineTest, AHintNeitherReplacesTheFixedStatusNorShowsWhileClosed) {
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), QPointF(2, 2), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    const QString prompt =
        u"Voxen - Client ([Host[:Port[:HandleName]]]を入力後Enterで接続 []内省略可)"_qs;
    // A connect line that cannot connect closes the connection and leaves the title as it was.
    connectWithLimit(150);
    m_window.connection().runConnectCommand(u"127.0.0.1:abcd:Taro"_qs);
    ASSERT_TRUE(m_window.connection().isClosed());
    ASSERT_NE(m_window.windowTitle(), prompt);
    QCoreApplication::sendEvent(&input(), &move);
    EXPECT_EQ(m_window.windowTitle(), prompt);

    connectWithLimit(150);
    ClientSettings settings(ProfileFile(m_rig.directory.filePath(u"vxc.ini"_qs)));
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 3));
    // Turning hints off and on again recomputes the status on the way.
    for (const QString& command : {u"/hint"_qs, u"/hint"_qs}) {
        input().setText(command);
        QTest::keyClick(&input(), Qt::Key_Return);
    }
    ASSERT_TRUE(settings.isOn(client_settings::kHint));
    const QString fixed =
        u"Voxen - Client ***プライベートメッセージをソケット3で固定しています***"_qs;
    EXPECT_EQ(m_window.windowTitle(), fixed);
    QCoreApplication::sendEvent(&input(), &move);
    EXPECT_EQ(m_window.windowTitle(), fixed);

    QTest::keyClick(&input(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(m_window.windowTitle(), kPlain) << "released";
    QCoreApplication::sendEvent(&input(), &move);
    EXPECT_EQ(m_window.windowTitle(), u"Voxen - Client (Ctrl+Mで複数行入力 Enterで送信)"_qs);
}

TEST_F(ClientWindowMultiLineTest, FocusInTheMultiLineBoxMovesTheConversationCaretToItsEnd) {
    toMultiLine();
    QPlainTextEdit* view = m_window.view().widget();
    view->setFocus();
    m_window.view().setCaret(0);
    ASSERT_GT(m_window.view().length(), 0);
    multiLine().setFocus();
    ASSERT_TRUE(multiLine().hasFocus());
    EXPECT_EQ(m_window.view().caret(), m_window.view().length());
}

TEST_F(ClientWindowMultiLineTest, TheBoxInUseSitsUnderTheViewInBothModesAfterEveryResize) {
    const int margin = twipsToPixels(10);
    const int oneLineHeight = twipsToPixels(330);
    QWidget* view = m_window.view().widget();
    for (const bool multi : {false, true}) {
        if (multi) {
            toMultiLine();
        }
        QWidget* box = multi ? static_cast<QWidget*>(&multiLine()) : &input();
        for (const QSize size : {QSize(640, 480), QSize(300, 200), QSize(900, 700)}) {
            SCOPED_TRACE(::testing::Message() << multi << " " << size.width());
            m_window.resize(size);
            const int height = m_window.height();
            const int width = m_window.width();
            EXPECT_EQ(box->height(), multi ? 3 * oneLineHeight : oneLineHeight);
            EXPECT_EQ(view->geometry(),
                      QRect(margin, margin, width - margin, height - box->height() - margin));
            EXPECT_EQ(box->geometry(), QRect(margin, view->geometry().bottom() + 1 + margin,
                                             width - margin, box->height()));
        }
    }
}

}  // namespace
}  // namespace voxen::testing

// The input line in the real window: key events from the widgets reach the input logic.
#include "client/connection/ClientConnection.h"
#include "client/render/Conversation.h"
#include "client/window/ClientWindow.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace voxen {
namespace {

class ClientWindowInputTest : public ::testing::Test {
protected:
    ClientWindowInputTest()
        : m_endpoint(m_endpoints.createEndpoint()),
          m_clock(QDateTime(QDate(2026, 12, 24), QTime(12, 0))),
          m_window(*m_endpoint, m_desktop, m_browser, m_clock, m_directory.path()) {
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        m_window.input()->setFocus();
    }

    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*m_endpoint); }
    QLineEdit& input() { return *m_window.input(); }
    QPlainTextEdit& multiLine() { return *m_window.multiLineInput(); }

    void type(const QString& text) {
        input().clear();
        QTest::keyClicks(&input(), text);
        QTest::keyClick(&input(), Qt::Key_Return);
    }
    QString lastLine() const {
        QStringList all = m_window.view().text().split(QStringLiteral("\r\n"));
        return all.size() >= 2 ? all.at(all.size() - 2) : QString();
    }
    void connectAsTaro() {
        type(u"127.0.0.1:2000:Taro"_qs);
        endpoint().completeConnect();
        endpoint().clearSent();
    }

    QTemporaryDir m_directory;
    FakeSocketEndpointFactory m_endpoints;
    std::unique_ptr<SocketEndpoint> m_endpoint;
    FakeDesktopEdges m_desktop;
    FakeServiceBrowser m_browser;
    FakeClock m_clock;
    ClientWindow m_window;
};

TEST_F(ClientWindowInputTest, EnterRunsTheTypedCommand) {
    type(u"/?"_qs);
    EXPECT_EQ(lastLine(), voxen::testing::kCommandListReply);
    EXPECT_EQ(input().text(), QString());
}

TEST_F(ClientWindowInputTest, EnterSendsTheTypedLineAndCtrlUpBringsItBack) {
    connectAsTaro();
    type(u"hello"_qs);
    EXPECT_EQ(endpoint().sent(), QList<QByteArray>{"mes;hello"});
    EXPECT_EQ(input().text(), QString());

    QTest::keyClick(&input(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(input().text(), u"hello"_qs);
    EXPECT_EQ(input().cursorPosition(), 5);
}

TEST_F(ClientWindowInputTest, CtrlKeysNeverTypeOrSendButCtrlMMovesToTheMultiLineBox) {
    connectAsTaro();
    QTest::keyClicks(&input(), u"hi"_qs);
    QTest::keyClick(&input(), Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(&input(), Qt::Key_H, Qt::ControlModifier);  // a backspace elsewhere
    EXPECT_EQ(input().text(), u"hi"_qs);
    EXPECT_TRUE(endpoint().sent().isEmpty());

    QTest::keyClick(&input(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(endpoint().sent().isEmpty());
    EXPECT_TRUE(input().isHidden());
    EXPECT_FALSE(multiLine().isHidden());
    EXPECT_EQ(multiLine().toPlainText(), u"hi"_qs);
    EXPECT_EQ(input().text(), QString());
    EXPECT_GT(multiLine().height(), input().height());

    QTest::keyClick(&multiLine(), Qt::Key_Return);
    EXPECT_EQ(multiLine().toPlainText(), u"hi\n"_qs) << "plain Enter starts a new line";
    QTest::keyClick(&multiLine(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(multiLine().isHidden()) << "a text with a line break stays in the box";
}

TEST_F(ClientWindowInputTest, ALineBreakInTheOneLineBoxMovesTheTextToTheMultiLineBox) {
    input().setText(u"a\r\nb"_qs);
    EXPECT_FALSE(multiLine().isHidden());
    EXPECT_EQ(multiLine().toPlainText(), u"a\nb"_qs);
    EXPECT_TRUE(input().isHidden());
    EXPECT_EQ(input().text(), QString());
}

TEST_F(ClientWindowInputTest, PastingLinesIntoTheOneLineBoxMovesThemToTheMultiLineBox) {
    QApplication::clipboard()->setText(u"x\ny"_qs);
    QTest::keyClicks(&input(), u"say "_qs);
    QTest::keyClick(&input(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(multiLine().isHidden());
    EXPECT_EQ(multiLine().toPlainText(), u"say x\ny"_qs);
}

TEST_F(ClientWindowInputTest, TypingIntoTheConversationSendsTheFocusBackAndFocusMovesItsCaret) {
    QPlainTextEdit* view = m_window.view().widget();
    view->setFocus();
    m_window.view().setCaret(0);
    ASSERT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_A);
    EXPECT_TRUE(input().hasFocus());
    EXPECT_EQ(input().text(), QString()) << "the key itself is dropped";
    EXPECT_EQ(m_window.view().caret(), m_window.view().length());
}

}  // namespace
}  // namespace voxen

// The Qt desktop edges on the offscreen platform: which window is in front, the help browser
// over the bundled pages, the clipboard.
#include "platform/desktop/QtDesktopEdges.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTest>
#include <QTextBrowser>
#include <QWidget>

#include <gtest/gtest.h>

namespace voxen {
namespace {

QUrl helpPage(const char* name) {
    return QUrl::fromLocalFile(QDir(QStringLiteral(VOXEN_HELP_DIR)).filePath(QLatin1String(name)));
}

class QtDesktopEdgesTest : public ::testing::Test {
protected:
    QtDesktopEdgesTest() {
        m_edges.setWindows(&m_main, &m_list);
        m_edges.setHelpTitle(QStringLiteral("help"));
    }

    void activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QTextBrowser* helpWindow() const { return m_main.findChild<QTextBrowser*>(u"helpWindow"_qs); }

    QWidget m_main;
    QWidget m_list;
    QWidget m_other;
    QtDesktopEdges m_edges;
};

TEST_F(QtDesktopEdgesTest, TellsWhichOfOurWindowsIsInFront) {
    activate(m_main);
    EXPECT_EQ(m_edges.frontWindow(), FrontWindow::Main);
    activate(m_list);
    EXPECT_EQ(m_edges.frontWindow(), FrontWindow::List);
    activate(m_other);
    EXPECT_EQ(m_edges.frontWindow(), FrontWindow::Other);
}

TEST_F(QtDesktopEdgesTest, HelpKeepsThePagesShownBeforeAndClosesWithTheMainWindowsCall) {
    m_edges.showHelp(helpPage("contents.html"));
    m_edges.showHelp(helpPage("window.html"));
    QTextBrowser* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(help->source(), helpPage("window.html"));
    EXPECT_TRUE(help->toPlainText().contains(u"[Host[:Port[:HandleName]]]"));
    EXPECT_TRUE(help->isBackwardAvailable());
    help->backward();
    EXPECT_TRUE(help->toPlainText().contains(u"目次"));
    m_edges.closeHelp();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(helpWindow(), nullptr);
}

TEST_F(QtDesktopEdgesTest, EveryLinkOfTheContentsLeadsToAPageOfItsOwn) {
    m_edges.showHelp(helpPage("contents.html"));
    QTextBrowser* help = helpWindow();
    ASSERT_NE(help, nullptr);
    for (const char* page : {"commands.html", "window.html"}) {
        help->setSource(helpPage("contents.html"));
        ASSERT_TRUE(help->toHtml().contains(QLatin1String(page))) << page;
        help->setSource(help->source().resolved(QUrl(QLatin1String(page))));
        EXPECT_TRUE(help->toPlainText().contains(u"目次へ戻る")) << page;
    }
}

TEST_F(QtDesktopEdgesTest, ClipboardTextGoesOnAndComesBack) {
    m_edges.putOnClipboard(u"192.168.0.12"_qs);
    EXPECT_EQ(m_edges.clipboardText(), u"192.168.0.12");
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(m_edges.clipboardText().isEmpty());
}

}  // namespace
}  // namespace voxen

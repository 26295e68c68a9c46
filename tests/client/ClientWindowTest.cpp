// Start-up and close of the main window over a temporary program directory.
#include "client/ClientVersion.h"
#include "client/HelpPages.h"
#include "client/render/Conversation.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/Twips.h"
#include "protocol/LanService.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace voxen {
namespace {

constexpr QStringView kPrompt =
    u"Voxen - Client ([Host[:Port[:HandleName]]]を入力後Enterで接続 []内省略可)";

class ClientWindowTest : public ::testing::Test {
protected:
    ClientWindowTest()
        : m_endpoint(m_endpoints.createEndpoint()),
          m_clock(QDateTime(QDate(2026, 12, 24), QTime(12, 0))) {}

    ClientSettings settings() const {
        return ClientSettings(ProfileFile(m_directory.filePath(u"vxc.ini"_qs)));
    }
    void writeSetting(QStringView key, QStringView value) const {
        ASSERT_TRUE(settings().file().writeString(u"Settings", key, value));
    }
    void writeColour(QStringView key, QStringView value) const {
        ASSERT_TRUE(
            ProfileFile(m_directory.filePath(u"color.ini"_qs)).writeString(u"Color", key, value));
    }

    ClientWindow& start() {
        m_window = std::make_unique<ClientWindow>(*m_endpoint, m_desktop, m_browser, m_clock,
                                                  m_directory.path());
        return *m_window;
    }

    // The view's lines without the empty first and last paragraphs.
    QStringList lines() const {
        QStringList all = m_window->view().text().split(QStringLiteral("\r\n"));
        return all.mid(1, all.size() - 2);
    }
    BgrColour colourOfLine(qsizetype line) const {
        const std::vector<TextRun> runs = m_window->view().paragraphRuns(line + 1);
        return runs.size() == 1 ? runs.front().colour : 0xDEADBEEF;
    }

    QTemporaryDir m_directory;
    FakeSocketEndpointFactory m_endpoints;
    std::unique_ptr<SocketEndpoint> m_endpoint;
    FakeDesktopEdges m_desktop;
    FakeServiceBrowser m_browser;
    FakeClock m_clock;
    std::unique_ptr<ClientWindow> m_window;
};

TEST_F(ClientWindowTest, WithoutFilesStartsInTheDefaultSchemeWithItsNoticesInOrder) {
    ClientWindow& window = start();
    const QString rule(59, u'/');
    const QString version = QString::number(kVersionMajor) + u'.' + QString::number(kVersionMinor);
    const QStringList expected = {
        rule,
        u"/                 Voxen Ver." + version + u"                      /",
        rule,
        u"*** 色定義 ColorNo=0 を読み込みました ***"_qs,
        u"*** クリップボードに有効なテキストがありません ***"_qs,
        u"*** 設定値を読み込みます ***"_qs,
        u">  Host: 未設定"_qs,
        u">  Port: 未設定"_qs,
        u">  HandleName: 未設定"_qs,
        u"*** 接続コマンドを入力してください ***"_qs,
    };
    EXPECT_EQ(lines(), expected);
    for (qsizetype line = 0; line < 3; ++line) {
        EXPECT_EQ(colourOfLine(line), 0x00FFFFu) << "yellow banner";
    }
    for (qsizetype line = 3; line < expected.size(); ++line) {
        EXPECT_EQ(colourOfLine(line), 0x00FF00u) << "green notice " << line;
    }
    EXPECT_EQ(window.windowTitle(), kPrompt);
    EXPECT_TRUE(window.titleFree());
    const QPalette palette = window.view().widget()->palette();
    EXPECT_EQ(palette.color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(window.input()->palette().color(QPalette::Text), QColor(Qt::white));
    EXPECT_EQ(window.listWindow()->list()->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_TRUE(window.conversation().links().empty());
    EXPECT_FALSE(window.conversation().hideTime());
    EXPECT_TRUE(window.listWindow()->isHidden());
    EXPECT_EQ(window.listWindow()->windowTitle(), u"参加者リスト");
    EXPECT_TRUE(window.multiLineInput()->isHidden());
    EXPECT_EQ(window.input()->maxLength(), 150);
}

TEST_F(ClientWindowTest, WidgetsCarryTheirNamesForScreenReaders) {
    ClientWindow& window = start();
    EXPECT_EQ(window.view().widget()->accessibleName(), u"会話");
    EXPECT_EQ(window.view().widget()->objectName(), u"rtbMessageShow");
    EXPECT_EQ(window.input()->accessibleName(), u"入力");
    EXPECT_EQ(window.multiLineInput()->accessibleName(), u"複数行入力");
    EXPECT_EQ(window.listWindow()->list()->accessibleName(), u"参加者");
    EXPECT_TRUE(window.view().widget()->font().fixedPitch());
}

TEST_F(ClientWindowTest, NegativeSchemeNumberShowsTheDaredevilNoticeAndReadsItsKeys) {
    writeColour(u"ColorNo", u"-1");
    writeColour(u"C_SYSTEM_-1", u"0000FF");
    ClientWindow& window = start();
    const QStringList shown = lines();
    ASSERT_GE(shown.size(), 5);
    EXPECT_EQ(shown[3], u"*** -1を指定するとは…相当ツワモノですね？（笑） ***");
    EXPECT_EQ(shown[4], u"*** 色定義 ColorNo=-1 を読み込みました ***");
    EXPECT_EQ(colourOfLine(4), 0x0000FFu);
    EXPECT_EQ(window.colourSchemeNumber(), -1);
}

TEST_F(ClientWindowTest, ClipboardTextIsOfferedAsAConnectCommandOnlyWhenItLooksLikeOne) {
    struct Case {
        QString clipboard;
        QString input;
        QString notice;
    };
    const QString read = u"*** クリップボードからテキストを読み込みました ***"_qs;
    const QString unusable = u"*** クリップボードに有効なテキストがありません ***"_qs;
    const QString forty = u":"_qs + QString(39, u'1');
    const Case cases[] = {
        {u"192.168.0.5:2000:Taro"_qs, u"192.168.0.5:2000:Taro"_qs, read},
        {forty, forty.first(26), read},
        {u"hello"_qs, QString(), unusable},
        {QString(), QString(), unusable},
    };
    for (const Case& c : cases) {
        m_desktop.clipboard = c.clipboard;
        ClientWindow& window = start();
        EXPECT_EQ(window.input()->text(), c.input) << c.clipboard.toStdString();
        EXPECT_EQ(window.input()->selectedText(), c.input);
        EXPECT_EQ(lines().value(4), c.notice);
        window.close();
    }
}

// The one-line box takes no line break, so such a text shows where it can be read and edited.
TEST_F(ClientWindowTest, ClipboardTextWithALineBreakIsOfferedInTheMultiLineBox) {
    const struct {
        QString clipboard;
        QString shown;
    } cases[] = {
        {u"192.168.0.5:2000\r\nTaro"_qs, u"192.168.0.5:2000\nTaro"_qs},
        {u"1.2.3.4\nx"_qs, u"1.2.3.4\nx"_qs},
        {u":2000\r"_qs, u":2000\n"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        m_desktop.clipboard = c.clipboard;
        ClientWindow& window = start();
        const QPlainTextEdit& multiLine = *window.multiLineInput();
        EXPECT_FALSE(multiLine.isHidden());
        EXPECT_TRUE(window.input()->isHidden());
        EXPECT_EQ(window.input()->text(), QString());
        EXPECT_EQ(multiLine.toPlainText(), c.shown);
        EXPECT_EQ(multiLine.textCursor().selectionStart(), 0);
        EXPECT_EQ(multiLine.textCursor().selectionEnd(), c.shown.size()) << "all of it selected";
        EXPECT_EQ(lines().value(4), u"*** クリップボードからテキストを読み込みました ***"_qs);
        window.close();
    }
}

const FoundService kServerFound{u"alpha/lo"_qs, u"Voxen - Server on alpha"_qs, u"127.0.0.1"_qs,
                                4567, lan::serviceTxt({0, 10, 150})};

// As the clipboard's offer: all of it selected, so that typing replaces it.
TEST_F(ClientWindowTest, AServerFoundFillsTheEmptyInputSelected) {
    ClientWindow& window = start();
    ASSERT_TRUE(m_browser.isBrowsing());
    m_browser.find(kServerFound);
    EXPECT_EQ(window.input()->text(), u"127.0.0.1:4567"_qs);
    EXPECT_EQ(window.input()->selectedText(), u"127.0.0.1:4567"_qs);
    EXPECT_EQ(lines().last(),
              u"*** LAN上のサーバ: 127.0.0.1:4567 (Voxen - Server on alpha 0/10人) ***"_qs);
}

// Settings that cannot be stored leave no host while a typed connect line is on its way; a
// server found then must not become the first line sent once connected.
TEST_F(ClientWindowTest, AServerFoundWhileAConnectIsUnderWayLeavesTheInputEmpty) {
    ASSERT_TRUE(QDir(m_directory.path()).mkdir(u"vxc.ini"_qs)) << "unwritable, even for root";
    ClientWindow& window = start();
    window.show();
    window.input()->setText(u"127.0.0.1:2000:Taro"_qs);
    QTest::keyClick(window.input(), Qt::Key_Return);
    ASSERT_TRUE(lines().contains(u"*** 設定を保存できませんでした ***"_qs));
    ASSERT_NE(m_endpoint->state(), SocketState::Closed);
    m_browser.find(kServerFound);
    EXPECT_EQ(window.input()->text(), QString());
}

TEST_F(ClientWindowTest, StoredSettingsAreReportedAndTimeshowHidesLaterTimes) {
    writeSetting(u"RemoteHost", u"\"192.168.0.5\"");
    writeSetting(u"Port", u"2000");
    writeSetting(u"HandleName", u"\"あいうえおかきくけ\"");  // 18 bytes: cut to 7 characters
    writeSetting(u"Timeshow", u"1");
    ClientWindow& window = start();
    const QStringList shown = lines();
    EXPECT_EQ(shown.mid(6, 3), (QStringList{u">  Host: 192.168.0.5"_qs, u">  Port: 2000"_qs,
                                            u">  HandleName: あいうえおかき"_qs}));
    EXPECT_TRUE(window.conversation().hideTime());
    window.conversation().showLine({LineKind::Public, u"10:17     Taro > Hello"_qs});
    EXPECT_EQ(lines().last(), u"Taro > Hello");
}

TEST_F(ClientWindowTest, PlacementComesFromTwipsAndGoesBackOnClose) {
    writeSetting(u"MainLeft", u"1500");
    writeSetting(u"MainTop", u"750");
    writeSetting(u"MainHeight", u"6000");
    writeSetting(u"MainWidth", u"9000");
    ClientWindow& window = start();
    window.show();
    EXPECT_EQ(window.frameGeometry(), twipsToPixels(QRect(1500, 750, 9000, 6000)));
    window.move(twipsToPixels(3000), twipsToPixels(1500));
    window.close();
    EXPECT_EQ(settings().read(client_settings::kMainLeft), 3000);
    EXPECT_EQ(settings().read(client_settings::kMainTop), 1500);
    EXPECT_EQ(settings().read(client_settings::kMainHeight), 6000);
    EXPECT_EQ(settings().read(client_settings::kMainWidth), 9000);
    // The list window was never moved: it saves its default place right of the main window.
    EXPECT_EQ(settings().read(client_settings::kListLeft), 1500 + 9000);
    EXPECT_EQ(settings().read(client_settings::kListTop), 750);
}

TEST_F(ClientWindowTest, ClosingMaximisedKeepsThePlacementSavedBefore) {
    writeSetting(u"MainLeft", u"1500");
    writeSetting(u"MainTop", u"750");
    writeSetting(u"pFixed", u"3");
    ClientWindow& window = start();
    window.showMaximized();
    window.close();
    EXPECT_EQ(settings().read(client_settings::kMainLeft), 1500);
    EXPECT_EQ(settings().read(client_settings::kMainTop), 750);
    EXPECT_EQ(settings().read(client_settings::kMainWidth, -1), -1);
    EXPECT_EQ(settings().read(client_settings::kFixedTarget), 0);
}

TEST_F(ClientWindowTest, CloseReleasesTheEndpointTheListAndTheHelp) {
    m_endpoint->setLocalPort(0);
    ASSERT_TRUE(m_endpoint->listen());
    ClientWindow& window = start();
    EXPECT_EQ(m_endpoint->state(), SocketState::Closed) << "start-up closes an open endpoint";
    m_endpoint->setLocalPort(5000);
    window.show();
    window.listWindow()->show();
    window.close();
    EXPECT_EQ(m_endpoint->state(), SocketState::Closed);
    EXPECT_EQ(m_endpoint->localPort(), 0);
    EXPECT_FALSE(window.listWindow()->isVisible());
    EXPECT_EQ(m_desktop.helpClosed, 1);
}

TEST_F(ClientWindowTest, FrontPutsTheListWindowOnTopAndShowsIt) {
    writeSetting(u"Front", u"0");
    ClientWindow& window = start();
    EXPECT_TRUE(window.listWindow()->isVisible());
    EXPECT_TRUE(window.listWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(ClientWindowTest, F1OpensTheContentsThenTheWindowTopicAndEscCloses) {
    ClientWindow& window = start();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(window.input(), Qt::Key_F1);
    EXPECT_EQ(m_desktop.helpPages,
              (std::vector<QUrl>{help_pages::kContents, help_pages::kWindowAndKeys}));
    EXPECT_TRUE(window.input()->text().isEmpty());
    QTest::keyClick(window.input(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(m_desktop.helpClosed, 1);
    EXPECT_NE(settings().read(client_settings::kMainWidth, -1), -1);
}

}  // namespace
}  // namespace voxen

#include "common/ProfileFile.h"
#include "platform/ui/Twips.h"
#include "tests/server/ServerFixture.h"
#include "tests/server/ServerWindowFixture.h"
#include "tests/support/ModalWatcher.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace voxen {
using namespace Qt::StringLiterals;
using testing::clickButton;
using testing::framed;
using testing::ModalWatcher;

namespace {

using Frames = QList<QByteArray>;

// Runs `seen` whenever the program sends the watched object an event of the given type; the
// window system's own (spontaneous) events do not count.
class EventRecorder : public QObject {
public:
    EventRecorder(QObject* watched, QEvent::Type type, std::function<void()> seen)
        : m_type(type), m_seen(std::move(seen)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == m_type && !event->spontaneous()) {
            m_seen();
        }
        return false;
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_seen;
};

// The main window over fake endpoints, timers, clock and notification area.
class ServerWindowAdminTest : public testing::ServerWindowOver<testing::ServerFixture> {
protected:
    ServerWindowAdminTest() { at(12, 34); }

    void startServer() {
        find<QLineEdit>("txtPort")->setText(u"0"_s);
        ModalWatcher modals;
        modals.answer([](QWidget* dialog) { clickButton(dialog, "Command2"); });
        pressStart();
    }

    QListWidget* roster() { return find<QListWidget>("lstEntry"); }
    QString status() { return find<QLineEdit>("txtUser")->text(); }
    QString screenLog() { return find<QPlainTextEdit>("txtError")->toPlainText(); }
    QAction* action(const char* name) { return find<QAction>(name); }

    void clickRow(int row, Qt::KeyboardModifiers modifiers = {}) {
        QListWidget* list = roster();
        const QPoint at = list->visualItemRect(list->item(row)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, at);
    }

    void doubleClickRowAndAnswer(int row, const char* button) {
        clickRow(row);
        ModalWatcher modals;
        modals.answer([button](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLabel*>(u"lblCaption"_s)->text(),
                      u"強制切断してもよろしいですか？"_s);
            clickButton(dialog, button);
        });
        QListWidget* list = roster();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                           list->visualItemRect(list->item(row)).center());
    }
};

TEST_F(ServerWindowAdminTest, ForcedDisconnectOfARegisteredParticipant) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    FakeSocketEndpoint* hanako = join("192.168.0.12", "Hanako");
    clearAllSent();
    doubleClickRowAndAnswer(1, "cmdYes");
    const QString line = u"12:34 *** サーバ管理機能によってソケット2が強制的に閉じられました ***"_s;
    EXPECT_EQ(taro->sent(), (Frames{"\r\ncom;2; Listen ;\r\n", framed(u"syst;"_s + line)}));
    EXPECT_EQ(hanako->state(), SocketState::Closed);
    EXPECT_EQ(hanako->localPort(), 0);
    EXPECT_EQ(roster()->item(1)->text(), u"2 ( Listen )"_s);
    EXPECT_EQ(screenLog(), line);
}

TEST_F(ServerWindowAdminTest, ForcedDisconnectOfAConnectionThatNeverRegistered) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    FakeSocketEndpoint* silent = connectClient();
    clearAllSent();
    doubleClickRowAndAnswer(1, "cmdYes");
    EXPECT_EQ(
        taro->sent().back(),
        framed(
            u"syst;12:34 *** サーバ管理機能によって不正アクセスと思われるソケット2が強制的に閉じられました ***"_s));
    EXPECT_EQ(silent->state(), SocketState::Closed);
}

TEST_F(ServerWindowAdminTest, ForcedDisconnectOfAClosedSlotOnlyReports) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    FakeSocketEndpoint* gone = join("192.168.0.12", "Hanako");
    gone->close();  // dropped without an event reaching the server yet
    clearAllSent();
    doubleClickRowAndAnswer(1, "cmdYes");
    EXPECT_EQ(status(), u"ソケット2はすでに閉じています。"_s);
    EXPECT_TRUE(taro->sent().isEmpty());
    EXPECT_TRUE(screenLog().isEmpty());
    EXPECT_EQ(roster()->item(1)->text(), u"2 ( Listen )"_s);
}

TEST_F(ServerWindowAdminTest, ForcedDisconnectWithoutASelectionKeepsTheQuestionOpen) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    roster()->clearSelection();
    ModalWatcher modals;
    modals.answer([&](QWidget* dialog) {
        clickButton(dialog, "cmdYes");
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(status(), u"不正な操作です"_s);
        clickButton(dialog, "Command2");
    });
    form->confirmForcedDisconnect();
    EXPECT_EQ(taro->state(), SocketState::Connected);
    EXPECT_EQ(endpoints.endpoints().front()->state(), SocketState::Listening);
}

TEST_F(ServerWindowAdminTest, NoToTheForcedDisconnectChangesNothing) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    clearAllSent();
    doubleClickRowAndAnswer(0, "Command2");
    EXPECT_EQ(taro->state(), SocketState::Connected);
    EXPECT_TRUE(taro->sent().isEmpty());
    EXPECT_FALSE(form->cancelExit());
}

TEST_F(ServerWindowAdminTest, ShiftClickShowsTheSlotState) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    const std::pair<SocketState, const char16_t*> cases[] = {
        {SocketState::Closed, u"ソケット1は閉じています"},
        {SocketState::Open, u"ソケット1は開いています"},
        {SocketState::Listening, u"ソケット1は接続要求を待っています"},
        {SocketState::ConnectionPending, u"ソケット1は接続がペンディング状態です"},
        {SocketState::ResolvingHost, u"ソケット1はホストの解決処理中です"},
        {SocketState::HostResolved, u"ソケット1はホストの解決が完了しました"},
        {SocketState::Connecting, u"ソケット1は接続処理中です"},
        {SocketState::Connected, u"ソケット1は通信可能状態です"},
        {SocketState::Closing, u"ソケット1の状態が取得できません"},
        {SocketState::Error, u"ソケット1はエラー状態です"},
    };
    for (const auto& [state, text] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        taro->setState(state);
        clickRow(0, Qt::ShiftModifier);
        EXPECT_EQ(status(), QString::fromUtf16(text));
    }
}

TEST_F(ServerWindowAdminTest, ShiftClickNeedsExactlyShiftAndASlot) {
    open();
    startServer();
    const QString initial = status();
    QListWidget* list = roster();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 5));
    EXPECT_EQ(status(), initial);  // no slot yet

    join("192.168.0.11", "Taro");
    clickRow(0, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(status(), initial);
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::ShiftModifier,
                      list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(status(), initial);

    list->clearSelection();
    form->showSlotStateOnShiftClick(Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(status(), u"ソケット0は接続要求を待っています"_s);
}

TEST_F(ServerWindowAdminTest, ARequestPutsTheStatusLineBack) {
    open();
    startServer();
    join("192.168.0.11", "Taro");
    clickRow(0, Qt::ShiftModifier);
    ASSERT_NE(status(), u"Shift+左クリックでクライアントの状態表示"_s);
    connectClient();
    EXPECT_EQ(status(), u"Shift+左クリックでクライアントの状態表示"_s);
}

TEST_F(ServerWindowAdminTest, CloseRequestAnsweredNoThenYes) {
    open();
    startServer();
    FakeSocketEndpoint* taro = join("192.168.0.11", "Taro");
    FakeSocketEndpoint* hanako = join("192.168.0.12", "Hanako");
    clearAllSent();
    {
        ModalWatcher modals;
        modals.answer([](QWidget* dialog) {
            EXPECT_EQ(dialog->findChild<QLabel*>(u"lblCaption"_s)->text(),
                      u"サーバを終了しますか？"_s);
            clickButton(dialog, "Command2");
        });
        form->close();
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->cancelExit());
    EXPECT_EQ(programEnds, 0);
    {
        ModalWatcher modals;
        modals.answer([](QWidget* dialog) { clickButton(dialog, "cmdYes"); });
        form->close();
    }
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(form->cancelExit());
    EXPECT_FALSE(tray->isVisible());
    const Frames notice{framed(u"syst;12:34 *** サーバが落とされました ***"_s)};
    EXPECT_EQ(taro->sent(), notice);
    EXPECT_EQ(hanako->sent(), notice);
    for (FakeSocketEndpoint* e : endpoints.endpoints()) {
        EXPECT_EQ(e->state(), SocketState::Closed);
    }
}

TEST_F(ServerWindowAdminTest, ShutdownWritesTheNineKeysInOrderAsTheBoxesStand) {
    open();
    form->move(twipsToPixels(1500), twipsToPixels(900));
    auto* strMax = form->findChild<QLineEdit*>(u"txtstrMax"_s);
    strMax->clear();
    form->findChild<QLineEdit*>(u"txtConnect"_s)->setText(u"0600"_s);
    ModalWatcher modals;
    modals.answer([](QWidget* dialog) { clickButton(dialog, "cmdYes"); });
    form->requestShutdown();
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              QByteArray("[Settings]\r\nMainLeft=1500\r\nMainTop=900\r\nPort=1103\r\n"
                         "Connection=0600\r\nObserve=3\r\nClientMax=10\r\nstrMax=\r\n"
                         "chkObserve=1\r\nchkErrorLog=0\r\n"));
    EXPECT_EQ(programEnds, 1);
}

// The window has no box for the switch: Start goes by the file, and the save leaves the key
// where it stands or, when it is absent, absent.
TEST_F(ServerWindowAdminTest, TheFilesAnnounceSwitchGoesToStartAndSurvivesTheSave) {
    open("[Settings]\r\nPort=1103\r\nAnnounce=0\r\nClientMax=5\r\n");
    startServer();
    ASSERT_EQ(server.listener().state(), SocketState::Listening);
    EXPECT_EQ(announcer.announceCount(), 0);
    ModalWatcher modals;
    modals.answer([](QWidget* dialog) { clickButton(dialog, "cmdYes"); });
    form->requestShutdown();
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().split('\n').mid(0, 4),
              QList<QByteArray>({"[Settings]\r", "Port=0\r", "Announce=0\r", "ClientMax=5\r"}));
}

TEST_F(ServerWindowAdminTest, StartAnnouncesWhenTheFileSaysNothingAndTheShutdownWithdraws) {
    open("[Settings]\r\nClientMax=5\r\n");
    startServer();
    ASSERT_TRUE(announcer.isAnnounced());
    EXPECT_EQ(announcer.lastAnnouncement()->port, server.localPort());
    ModalWatcher modals;
    modals.answer([](QWidget* dialog) { clickButton(dialog, "cmdYes"); });
    form->requestShutdown();
    EXPECT_FALSE(announcer.isAnnounced());
    EXPECT_EQ(announcer.withdrawCount(), 1);
    QFile file(iniPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("Announce"));
}

// Without a daemon the window serves as before: no box, no log line, no status.
TEST_F(ServerWindowAdminTest, AnAnnouncementThatCannotBeMadeShowsNothing) {
    open();
    startServer();
    const QString title = form->windowTitle();
    const QString statusBefore = status();
    {
        ModalWatcher noBoxExpected(200);
        announcer.raiseUnavailable(u"no system bus"_s);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(screenLog().isEmpty());
    EXPECT_EQ(status(), statusBefore);
    EXPECT_EQ(form->windowTitle(), title);
}

TEST_F(ServerWindowAdminTest, ShutdownFromTheTrayWhileHiddenSavesThePosition) {
    open();
    form->move(twipsToPixels(3000), twipsToPixels(1500));
    form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isHidden(); }, 2000));
    ModalWatcher modals;
    modals.answer([](QWidget* dialog) { clickButton(dialog, "cmdYes"); });
    action("mnuExit")->trigger();
    const ProfileFile ini(iniPath());
    EXPECT_EQ(ini.readInt(u"Settings", u"MainLeft", -1), 3000);
    EXPECT_EQ(ini.readInt(u"Settings", u"MainTop", -1), 1500);
}

TEST_F(ServerWindowAdminTest, TheTrayMenuExitAnsweredNoDoesNothing) {
    open();
    startServer();
    ModalWatcher modals;
    modals.answer([](QWidget* dialog) { clickButton(dialog, "Command2"); });
    action("mnuExit")->trigger();
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(tray->isVisible());
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(endpoints.endpoints().front()->state(), SocketState::Listening);
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(ServerWindowAdminTest, TrayIconAndMenu) {
    open();
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(tray->toolTip(), u"Voxen - Server"_s);
    auto* menu = form->findChild<QMenu*>(u"mnuTray"_s);
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (QAction* item : menu->actions()) {
        captions.append(item->isSeparator() ? u"-"_s : item->text());
    }
    EXPECT_EQ(captions, (QStringList{u"フォームを表示する(&S)"_s, u"-"_s,
                                     u"IPをクリップボードにコピー(&C)"_s, u"-"_s, u"終了(&X)"_s}));
    tray->rightClick({40, 40});
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 2000));
    menu->close();
}

TEST_F(ServerWindowAdminTest, TheShowItemCyclesItsCaption) {
    open();
    QAction* show = action("mnuShow");
    show->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(show->text(), u"フォームを非表示にする(&H)"_s);
    show->trigger();
    EXPECT_TRUE(form->isHidden());
    EXPECT_EQ(show->text(), u"フォームを表示する(&S)"_s);
    show->trigger();
    EXPECT_TRUE(form->isVisible());
}

TEST_F(ServerWindowAdminTest, MinimisingHidesIntoTheTrayAndADoubleClickBringsItBack) {
    open();
    action("mnuShow")->trigger();  // caption now offers to hide
    form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isHidden(); }, 2000));
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(action("mnuShow")->text(), u"フォームを表示する(&S)"_s);
    tray->doubleClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(action("mnuShow")->text(), u"フォームを表示する(&S)"_s);
}

TEST_F(ServerWindowAdminTest, MinimisingRestoresTheStateBeforeHidingAndTheIconRestoresIntact) {
    open();
    std::vector<Qt::WindowStates> statesWhenHidden;
    EventRecorder recorder(form.get(), QEvent::Hide,
                           [&] { statesWhenHidden.push_back(form->windowState()); });
    form->showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->isHidden(); }, 2000));
    // Hidden while still minimised, the native window would stay mapped on X11.
    EXPECT_EQ(statesWhenHidden, std::vector<Qt::WindowStates>{Qt::WindowNoState});
    tray->doubleClick();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowState() & Qt::WindowMinimized, Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

TEST_F(ServerWindowAdminTest, WithoutANotificationAreaTheHideItemMinimises) {
    open({}, false);
    QAction* show = action("mnuShow");
    show->trigger();
    EXPECT_EQ(show->text(), u"フォームを非表示にする(&H)"_s);
    show->trigger();
    EXPECT_TRUE(form->isVisible());  // on the taskbar, reachable
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->isMinimized(); }, 2000));
    EXPECT_EQ(show->text(), u"フォームを表示する(&S)"_s);
    show->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !form->isMinimized(); }, 2000));
    EXPECT_EQ(show->text(), u"フォームを非表示にする(&H)"_s);
}

TEST_F(ServerWindowAdminTest, TheShowItemActsOnWhatItOffersNotOnItsCaption) {
    open();
    QAction* show = action("mnuShow");
    show->setText(u"Show"_s);  // e.g. a translated caption
    show->trigger();
    EXPECT_TRUE(form->isVisible());
    show->trigger();
    EXPECT_TRUE(form->isHidden());
}

TEST_F(ServerWindowAdminTest, WithoutANotificationAreaMinimisingStaysOnTheTaskbar) {
    open({}, false);
    EXPECT_FALSE(tray->isVisible());
    EXPECT_EQ(form->contextMenuPolicy(), Qt::ActionsContextMenu);
    EXPECT_TRUE(form->actions().contains(action("mnuExit")));
    EXPECT_TRUE(form->actions().contains(action("mnuIP")));
    form->showMinimized();
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->isMinimized());
}

TEST_F(ServerWindowAdminTest, CopyingTheAddressAsksNothing) {
    open();
    QGuiApplication::clipboard()->setText(u"before"_s);
    action("mnuIP")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              form->findChild<QLineEdit*>(u"txtIP"_s)->text());
}

TEST_F(ServerWindowAdminTest, ALogLineBringsTheHiddenWindowBack) {
    open();
    startServer();
    form->hide();
    connectClient()->receive("junk");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(action("mnuShow")->text(), u"フォームを表示する(&S)"_s);
    EXPECT_TRUE(screenLog().endsWith(u"を強制的に閉じます ***"_s));
}

TEST_F(ServerWindowAdminTest, ALogLineThatReshowsTheWindowShowsItsTimeStamp) {
    open();
    auto* shown = form->findChild<QPlainTextEdit*>(u"txtError"_s);
    form->hide();
    server.log().writeOnScreen(u"12:34 "_s + QString(300, u'x'));
    ASSERT_TRUE(form->isVisible());
    QTest::qWait(50);
    EXPECT_GT(shown->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(shown->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(shown->verticalScrollBar()->value(), shown->verticalScrollBar()->maximum());
}

TEST_F(ServerWindowAdminTest, TheOnScreenLogKeepsTheLastFiveThousandLines) {
    open();
    for (int i = 1; i <= 5003; ++i) {
        server.log().writeOnScreen(QString::number(i));
    }
    const QStringList lines = screenLog().split(u'\n');
    ASSERT_EQ(lines.size(), 5000);
    EXPECT_EQ(lines.front(), u"4"_s);
    EXPECT_EQ(lines.back(), u"5003"_s);
}

}  // namespace
}  // namespace voxen

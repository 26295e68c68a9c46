// The participant list window beside the real main window: its rows insert a prefix and copy an
// address, its placement survives the program, it follows the main window and stays on top.
#include "client/connection/ClientConnection.h"
#include "client/settings/ClientSettings.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "client/window/WindowGeometry.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/time/FakeClock.h"
#include "platform/ui/Twips.h"
#include "tests/support/Printers.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace voxen::testing {
namespace {

constexpr QStringView kListTitle = u"参加者リスト";

// A program directory whose main window is built on demand, so a test can write "vxc.ini"
// first and build a second window over the same file.
class ListWindowRig {
    QTemporaryDir m_directory;

public:
    ClientSettings settings{ProfileFile(m_directory.filePath(u"vxc.ini"_qs))};
    FakeDesktopEdges desktop;

    ClientWindow& open() {
        m_endpoint = m_endpoints.createEndpoint();
        m_window = std::make_unique<ClientWindow>(*m_endpoint, desktop, m_browser, m_clock,
                                                  m_directory.path());
        m_window->show();
        return *m_window;
    }
    ClientWindow& window() { return *m_window; }
    ParticipantListWindow& list() { return *m_window->listWindow(); }
    QLineEdit& input() { return *m_window->input(); }
    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*m_endpoint); }

    // Slots 1 to 3 taken, 4 free, 5 taken.
    void connectWithRows() {
        m_window->connection().runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        endpoint().completeConnect();
        endpoint().receive(
            "\r\ncom;1;10.0.0.1;Taro\r\n\r\ncom;2;192.168.0.11;Taro2\r\n"
            "\r\ncom;3;192.168.0.12;Hanako\r\n\r\ncom;5;10.0.0.5;Ken\r\n");
        endpoint().clearSent();
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(m_window.get());
    }
    QPoint rowCentre(int row) {
        QListView* view = list().list();
        return view->visualRect(view->model()->index(row, 0)).center();
    }
    // A user's double-click: the first press chooses the row the second one names.
    void doubleClick(int row) {
        QTest::mouseClick(list().list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
        QTest::mouseDClick(list().list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    void click(int row, Qt::KeyboardModifiers modifiers, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(list().list()->viewport(), button, modifiers, rowCentre(row));
    }

private:
    FakeSocketEndpointFactory m_endpoints;
    std::unique_ptr<SocketEndpoint> m_endpoint;
    FakeServiceBrowser m_browser;
    FakeClock m_clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    std::unique_ptr<ClientWindow> m_window;
};

TEST(ParticipantListWindow, ADoubleClickOnARowPutsItsPrefixIntoTheBoxInUse) {
    ListWindowRig rig;
    rig.open();
    rig.connectWithRows();
    rig.input().setText(u"/p 5 hello"_qs);
    rig.doubleClick(2);
    EXPECT_EQ(rig.input().text(), u"/p 3 hello"_qs);
    EXPECT_EQ(rig.input().cursorPosition(), 5);
    EXPECT_EQ(QApplication::focusWidget(), &rig.input());

    rig.input().setText(u"x"_qs);
    rig.doubleClick(3);
    EXPECT_EQ(rig.input().text(), u"x"_qs) << "a free row inserts nothing";

    QTest::keyClick(&rig.input(), Qt::Key_M, Qt::ControlModifier);
    QPlainTextEdit* multiLine = rig.window().multiLineInput();
    rig.doubleClick(4);
    EXPECT_EQ(multiLine->toPlainText(), u"/p 5 x"_qs);
    EXPECT_EQ(multiLine->textCursor().position(), 5);
}

TEST(ParticipantListWindow, EnterInTheListInsertsTheSelectedRowsPrefixAndThenSends) {
    ListWindowRig rig;
    rig.open();
    rig.connectWithRows();
    QListView* view = rig.list().list();
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(rig.input().text(), QString()) << "no row selected";

    rig.input().setText(u"hi"_qs);
    view->setCurrentIndex(view->model()->index(1, 0));
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(rig.input().text(), u"/p 2 hi"_qs);
    EXPECT_EQ(rig.input().cursorPosition(), 5);
    QTest::keyClick(&rig.input(), Qt::Key_Return);
    EXPECT_EQ(rig.endpoint().sent(), QList<QByteArray>{"pri;2;hi"});
}

TEST(ParticipantListWindow, ShiftClickCopiesTheAddressAndAnotherClickRestoresTheTitle) {
    ListWindowRig rig;
    rig.open();
    rig.connectWithRows();
    rig.click(1, Qt::ShiftModifier);
    EXPECT_EQ(rig.desktop.clipboard, u"192.168.0.11"_qs);
    EXPECT_EQ(rig.list().windowTitle(), u"ソケット2のIPをコピーしました"_qs);
    rig.click(1, Qt::NoModifier);
    EXPECT_EQ(rig.list().windowTitle(), kListTitle);

    const struct {
        Qt::KeyboardModifiers modifiers;
        Qt::MouseButton button;
    } others[] = {{Qt::ShiftModifier | Qt::ControlModifier, Qt::LeftButton},
                  {Qt::ShiftModifier, Qt::RightButton},
                  {Qt::ControlModifier, Qt::LeftButton}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.modifiers.toInt());
        rig.click(2, Qt::ShiftModifier);
        EXPECT_EQ(rig.desktop.clipboard, u"192.168.0.12"_qs);
        rig.desktop.clipboard.clear();
        rig.click(0, other.modifiers, other.button);
        EXPECT_EQ(rig.desktop.clipboard, QString());
        EXPECT_EQ(rig.list().windowTitle(), kListTitle);
    }
    rig.click(3, Qt::ShiftModifier);
    EXPECT_EQ(rig.desktop.clipboard, QString()) << "a free row copies nothing";
}

// The address copied is the entry's address field whole, never a dotted part of it.
TEST(ParticipantListWindow, ShiftClickOnARowWhoseAddressIsNoAddressCopiesNothing) {
    ListWindowRig rig;
    rig.open();
    rig.connectWithRows();
    rig.endpoint().receive("\r\ncom;6;x(10.0.0.6;Ken\r\n\r\ncom;7;10.0.0.7)(10.0.0.8;Jo\r\n");
    for (const int row : {5, 6}) {
        SCOPED_TRACE(row);
        rig.click(row, Qt::ShiftModifier);
        EXPECT_EQ(rig.desktop.clipboard, QString());
        EXPECT_EQ(rig.list().windowTitle(), kListTitle);
    }
}

TEST(ParticipantListWindow, ItsCloseBoxHidesItAndItsRowsAndTheHistoryStay) {
    ListWindowRig rig;
    rig.open();
    rig.connectWithRows();
    rig.input().setText(u"said"_qs);
    QTest::keyClick(&rig.input(), Qt::Key_Return);
    ASSERT_TRUE(rig.list().isVisible());
    rig.list().close();
    EXPECT_FALSE(rig.list().isVisible());
    EXPECT_EQ(rig.list().list()->model()->index(4, 0).data().toString(), u"5 Ken(10.0.0.5)"_qs);
    QTest::keyClick(&rig.input(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(rig.input().text(), u"said"_qs);
}

TEST(ParticipantListWindow, WithoutStoredKeysItOpensRightOfTheMainWindowAtItsDesignSize) {
    ListWindowRig rig;
    ClientWindow& window = rig.open();
    rig.list().show();
    const QRect main = windowPlacement(&window);
    const QRect list = windowPlacement(&rig.list());
    EXPECT_EQ(list.topLeft(), QPoint(main.x() + main.width(), main.y()));
    EXPECT_EQ(rig.list().size(), twipsToPixels(QRect(0, 0, 2385, 2250)).size())
        << "the client area";
}

// The platform puts a frame around a shown window; each stored side is the frame's, each side
// left to the design the client area's.
TEST(ParticipantListWindow, AStoredSideIsTheFramesAndADefaultSideTheClientAreas) {
    const struct {
        const char* what;
        std::optional<int> width;  // twips, stored
        std::optional<int> height;
        QSize twips;  // of the frame on a stored side, of the client area on the other
    } cases[] = {
        {"both stored", 6000, 4500, {6000, 4500}},
        {"only the width", 6000, std::nullopt, {6000, 2250}},
        {"only the height", std::nullopt, 4500, {2385, 4500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListWindowRig rig;
        if (c.width) {
            ASSERT_TRUE(rig.settings.write(client_settings::kListWidth, *c.width));
        }
        if (c.height) {
            ASSERT_TRUE(rig.settings.write(client_settings::kListHeight, *c.height));
        }
        rig.open();
        rig.list().show();
        const QRect frame = rig.list().frameGeometry();
        ASSERT_NE(frame.size(), rig.list().size()) << "a frame to tell the two apart";
        const QSize measured{c.width ? frame.width() : rig.list().width(),
                             c.height ? frame.height() : rig.list().height()};
        EXPECT_EQ(measured, twipsToPixels(QRect(QPoint(), c.twips)).size());
    }
}

TEST(ParticipantListWindow, ItsPlacementIsStoredAtCloseAndUsedAtTheNextStart) {
    ListWindowRig rig;
    ASSERT_TRUE(rig.settings.write(client_settings::kListLeft, 1500));
    ASSERT_TRUE(rig.settings.write(client_settings::kListTop, 3000));
    ASSERT_TRUE(rig.settings.write(client_settings::kListHeight, 4500));
    ASSERT_TRUE(rig.settings.write(client_settings::kListWidth, 6000));
    rig.open();
    EXPECT_EQ(windowPlacement(&rig.list()), QRect(1500, 3000, 6000, 4500));

    rig.list().setGeometry(QRect(QPoint(200, 300), QSize(150, 120)));
    rig.window().close();
    const QRect moved = windowPlacement(&rig.list());
    EXPECT_EQ(rig.settings.read(client_settings::kListLeft), moved.x());
    EXPECT_EQ(rig.settings.read(client_settings::kListTop), moved.y());
    EXPECT_EQ(rig.settings.read(client_settings::kListWidth), 150 * 15);
    EXPECT_EQ(rig.settings.read(client_settings::kListHeight), 120 * 15);

    rig.open();
    EXPECT_EQ(windowPlacement(&rig.list()), moved);
    rig.list().show();
    rig.list().setWindowState(Qt::WindowMinimized);
    rig.list().move(0, 0);
    rig.window().close();
    EXPECT_EQ(rig.settings.read(client_settings::kListLeft), moved.x()) << "minimised: kept";
}

TEST(ParticipantListWindow, ItFollowsTheMainWindowWhileItIsToBeShownAndConnected) {
    ListWindowRig rig;
    ClientWindow& window = rig.open();
    rig.connectWithRows();
    ASSERT_TRUE(rig.list().isVisible());
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(rig.list().isVisible());
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(rig.list().isVisible());
    window.setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(rig.list().isVisible());

    window.setWindowState(Qt::WindowNoState);
    rig.input().setText(u"/disconnect"_qs);
    QTest::keyClick(&rig.input(), Qt::Key_Return);
    EXPECT_FALSE(rig.list().isVisible());
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(rig.list().isVisible()) << "not while closed";
}

TEST(ParticipantListWindow, HiddenByTheListCommandItNoLongerFollows) {
    ListWindowRig rig;
    ClientWindow& window = rig.open();
    rig.connectWithRows();
    rig.input().setText(u"/list"_qs);
    QTest::keyClick(&rig.input(), Qt::Key_Return);
    ASSERT_FALSE(rig.list().isVisible());
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(rig.list().isVisible());
}

TEST(ParticipantListWindow, FrontKeepsItOnTopAndCtrlLGivesItsListTheFocus) {
    ListWindowRig rig;
    rig.open();
    rig.connectWithRows();
    for (const bool onTop : {true, false}) {
        rig.input().setText(u"/front"_qs);
        QTest::keyClick(&rig.input(), Qt::Key_Return);
        EXPECT_EQ(rig.list().windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
        EXPECT_TRUE(rig.list().isVisible());
    }
    QApplication::setActiveWindow(&rig.window());
    rig.input().setFocus();
    QTest::keyClick(&rig.input(), Qt::Key_L, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), rig.list().list());
}

TEST(ParticipantListWindow, StartingWithFrontOnShowsItOnTop) {
    ListWindowRig rig;
    ASSERT_TRUE(rig.settings.write(client_settings::kFront, 0));
    rig.open();
    EXPECT_TRUE(rig.list().isVisible());
    EXPECT_TRUE(rig.list().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace voxen::testing

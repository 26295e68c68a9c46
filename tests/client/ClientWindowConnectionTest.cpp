// The main window following its connection: the rows in the list window, the one-line box's
// limit, the title and the notification of a private line.
#include "client/connection/ClientConnection.h"
#include "client/settings/ClientSettings.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "tests/client/WindowRig.h"
#include "tests/support/Printers.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace voxen {
namespace {

constexpr QStringView kPrompt =
    u"Voxen - Client ([Host[:Port[:HandleName]]]を入力後Enterで接続 []内省略可)";

struct WindowConnectionRig : testing::WindowRig {
    void connect() {
        window.connection().runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        endpoint().completeConnect();
    }
    QStringList rowsShown() const {
        const QAbstractItemModel* rows = window.listWindow()->list()->model();
        QStringList shown;
        for (int row = 0; row < rows->rowCount(); ++row) {
            shown.append(rows->index(row, 0).data().toString());
        }
        return shown;
    }
};

TEST(ClientWindowConnection, TheListShowsTheRowsAndTakesNoEdits) {
    WindowConnectionRig rig;
    rig.connect();
    rig.endpoint().receive("\r\ncom;2;10.0.0.2;Hanako\r\n");
    EXPECT_EQ(rig.rowsShown(), (QStringList{u"1 ( Listen )"_qs, u"2 Hanako(10.0.0.2)"_qs}));
    EXPECT_EQ(rig.window.listWindow()->list()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// A limit below 150 would leave no room to type a command; the server still refuses the excess.
TEST(ClientWindowConnection, TheOneLineBoxTakesTheReceivedLimitButNoLessThan150AndNoneForZero) {
    const struct {
        QByteArray limit;
        int maxLength;
    } cases[] = {{"\r\nmax;300\r\n", 300}, {"\r\nmax;0\r\n", 32767}, {"\r\nmax;x\r\n", 150},
                 {"\r\nmax;1\r\n", 150},   {"\r\nmax;149\r\n", 150}, {"\r\nmax;151\r\n", 151}};
    for (const auto& c : cases) {
        WindowConnectionRig rig;
        EXPECT_EQ(rig.window.input()->maxLength(), 150);
        rig.connect();
        rig.endpoint().receive(c.limit);
        EXPECT_EQ(rig.window.input()->maxLength(), c.maxLength) << c.limit.toStdString();
    }
}

TEST(ClientWindowConnection, TheTitleIsPlainWhileConnectedAndThePromptAfterADisconnect) {
    WindowConnectionRig rig;
    EXPECT_EQ(rig.window.windowTitle(), kPrompt);
    rig.connect();
    EXPECT_EQ(rig.window.windowTitle(), u"Voxen - Client"_qs);
    rig.window.connection().disconnect();
    EXPECT_EQ(rig.window.windowTitle(), kPrompt);
}

// Nothing moves the pointer or the focus here: the error alone brings the prompt back.
TEST(ClientWindowConnection, EveryEndpointErrorBringsBackTheConnectPromptAtOnce) {
    enum class Before { Connecting, ConnectedWithHint, ConnectedWithFixedTarget };
    const struct {
        const char* what;
        Before before;
        int error;
    } cases[] = {
        {"refused", Before::Connecting, SocketErrorNumber::ConnectionRefused},
        {"host not found", Before::Connecting, SocketErrorNumber::HostNotFound},
        {"timed out", Before::Connecting, SocketErrorNumber::TimedOut},
        {"reset under a hint", Before::ConnectedWithHint, SocketErrorNumber::ConnectionReset},
        {"reset under the fixed status", Before::ConnectedWithFixedTarget,
         SocketErrorNumber::ConnectionReset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowConnectionRig rig;
        rig.window.connection().runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        if (c.before == Before::Connecting) {
            ASSERT_EQ(rig.window.windowTitle(), u"Voxen - Client"_qs);
            rig.endpoint().failConnect(c.error);
        } else {
            rig.endpoint().completeConnect();
            rig.endpoint().receive("\r\ncom;2;10.0.0.2;Hanako\r\n");
            if (c.before == Before::ConnectedWithHint) {
                rig.window.showHint(u"Ctrl+Mで複数行入力 Enterで送信");
            } else {
                rig.window.input()->setText(u"/fixed 2"_qs);
                QTest::keyClick(rig.window.input(), Qt::Key_Return);
                ASSERT_FALSE(rig.window.titleFree());
            }
            ASSERT_NE(rig.window.windowTitle(), u"Voxen - Client"_qs);
            rig.endpoint().raiseError(c.error);
        }
        ASSERT_TRUE(rig.window.connection().isClosed());
        EXPECT_EQ(rig.window.windowTitle(), kPrompt);
        EXPECT_TRUE(rig.window.titleFree());
    }
}

TEST(ClientWindowConnection, APrivateLineWhileAnotherProgramIsInFrontRaisesANotification) {
    WindowConnectionRig rig;
    const ClientSettings settings(ProfileFile(rig.directory.filePath(u"vxc.ini"_qs)));
    ASSERT_TRUE(settings.write(client_settings::kFlash, 0));
    rig.desktop.front = FrontWindow::Other;
    rig.connect();
    const int flashesBefore = rig.desktop.flashes;
    rig.endpoint().receive(
        "\r\n10:17     Hanako > Hello\r\n\r\npri;10:18   Hanako >>> Hi >>> Taro\r\n");
    EXPECT_EQ(rig.desktop.notifications,
              (std::vector<FakeDesktopEdges::Notification>{
                  {u"Voxen - Client"_qs, u"10:18   Hanako >>> Hi >>> Taro"_qs}}));
    EXPECT_EQ(rig.desktop.flashes, flashesBefore + 2);
}

}  // namespace
}  // namespace voxen

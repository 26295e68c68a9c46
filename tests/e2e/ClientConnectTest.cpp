// One real client window, offscreen with a real endpoint, joining a real Vxsd over loopback.
#include "client/connection/ClientConnection.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "common/ProfileFile.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/support/EventPump.h"
#include "tests/support/Printers.h"
#include "tests/support/VxsdServer.h"

#include <QLineEdit>
#include <QListView>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace voxen::testing {
namespace {

// The connect command takes a port of at most four digits, which the system never assigns;
// try free ones until Vxsd gets one.
std::unique_ptr<VxsdServer> startOnShortPort(EventPump& pump, quint16& port) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        port = static_cast<quint16>(QRandomGenerator::global()->bounded(2000, 9999));
        QTcpServer probe;
        if (!probe.listen(QHostAddress::Any, port)) {
            continue;
        }
        probe.close();
        auto server = std::make_unique<VxsdServer>(
            pump, "[Settings]\r\nPort=" + QByteArray::number(port) + "\r\n");
        if (server->start() && server->port() == port) {
            return server;
        }
    }
    return nullptr;
}

QStringList rowsShown(const ClientWindow& window) {
    const QAbstractItemModel* rows = window.listWindow()->list()->model();
    QStringList shown;
    for (int row = 0; rows != nullptr && row < rows->rowCount(); ++row) {
        shown.append(rows->index(row, 0).data().toString());
    }
    return shown;
}

TEST(ClientConnectE2e, TheConnectLineJoinsVxsdAndTheListShowsTheRow) {
    EventPump pump;
    quint16 port = 0;
    const std::unique_ptr<VxsdServer> server = startOnShortPort(pump, port);
    ASSERT_NE(server, nullptr) << "no four-digit port was free for Vxsd";

    QtSocketEndpointFactory endpoints;
    const std::unique_ptr<SocketEndpoint> endpoint = endpoints.createEndpoint();
    static_cast<QtSocketEndpoint&>(*endpoint).setLocalAddress(u"127.0.0.2"_qs);
    QTemporaryDir directory;
    // Hints off, so that the input taking the focus leaves the plain title of a connection.
    ASSERT_TRUE(
        ProfileFile(directory.filePath(u"vxc.ini"_qs)).writeString(u"Settings", u"Hint", u"1"));
    FakeDesktopEdges desktop;
    FakeServiceBrowser browser;
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(12, 0)));
    ClientWindow window(*endpoint, desktop, browser, clock, directory.path());
    window.show();

    window.input()->setText(u"127.0.0.1:"_qs + QString::number(port) + u":Name"_qs);
    QTest::keyClick(window.input(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rowsShown(window).isEmpty(); }, 5000))
        << server->output();
    EXPECT_EQ(rowsShown(window), QStringList{u"1 Name(127.0.0.2)"_qs});
    EXPECT_EQ(window.windowTitle(), u"Voxen - Client"_qs);
    EXPECT_EQ(window.input()->maxLength(), window.connection().lengthLimit());
    EXPECT_GT(window.connection().lengthLimit(), 0);
    EXPECT_TRUE(window.listWindow()->isVisible());
    EXPECT_TRUE(window.view().text().contains(u"*** ソケット1に割り当てました ***"_qs));
}

}  // namespace
}  // namespace voxen::testing

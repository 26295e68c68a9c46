// Real client windows on real endpoints, each from a loopback address of its own, talking
// through a real Vxsd.
#include "client/connection/ClientConnection.h"
#include "client/window/ClientWindow.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/QtRichTextView.h"
#include "tests/client/ClientTestSupport.h"
#include "tests/support/EventPump.h"
#include "tests/support/Printers.h"
#include "tests/support/VxsdServer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>

namespace voxen::testing {
namespace {

constexpr int kWaitMs = 10000;

// One participant: a program directory, an endpoint bound to its own address and the window.
class Participant {
public:
    Participant(QtSocketEndpointFactory& endpoints, const QString& address)
        : m_endpoint(endpoints.createEndpoint()) {
        qobject_cast<QtSocketEndpoint*>(m_endpoint.get())->setLocalAddress(address);
        m_window = std::make_unique<ClientWindow>(*m_endpoint, m_desktop, m_clock, m_dir.path());
        m_window->show();
    }

    void type(const QString& line) {
        m_window->input()->setText(line);
        QTest::keyClick(m_window->input(), Qt::Key_Return);
    }
    QStringList rows() const { return m_window->connection().roster().rows(); }
    QStringList lines() const { return m_window->view().text().split(QStringLiteral("\r\n")); }
    bool shows(const QRegularExpression& line) const { return !lines().filter(line).isEmpty(); }
    bool shows(const QString& text) const { return !lines().filter(text).isEmpty(); }
    SocketState state() const { return m_endpoint->state(); }

private:
    QTemporaryDir m_dir;
    FakeDesktopEdges m_desktop;
    SetClock m_clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    std::unique_ptr<SocketEndpoint> m_endpoint;
    std::unique_ptr<ClientWindow> m_window;
};

class ClientE2ETest : public ::testing::Test {
protected:
    // The connect command takes a port of at most four digits, so Port=0 will not do.
    void startServer() {
        for (int attempt = 0; attempt < 20; ++attempt) {
            const int port = 2000 + (::getpid() * 7 + attempt * 131) % 7000;
            QTcpServer probe;
            if (!probe.listen(QHostAddress::AnyIPv4, static_cast<quint16>(port))) {
                continue;
            }
            probe.close();
            server = std::make_unique<VxsdServer>(
                pump, "[Settings]\r\nPort=" + QByteArray::number(port) + "\r\n");
            if (server->start()) {
                return;
            }
        }
        FAIL() << "no port of four digits for Vxsd";
    }

    bool waitFor(const std::function<bool()>& done) {
        return pump.runUntil(
            [&] {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                return done();
            },
            kWaitMs);
    }

    QString connectLine(const QString& name) const {
        return u"127.0.0.1:" + QString::number(server->port()) + u':' + name;
    }

    EventPump pump;
    std::unique_ptr<VxsdServer> server;
    QtSocketEndpointFactory endpoints;
};

TEST_F(ClientE2ETest, ParticipantsTalkPubliclyAndPrivatelyThroughTheServer) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    Participant hanako(endpoints, u"127.0.0.3"_qs);
    Participant jiro(endpoints, u"127.0.0.4"_qs);
    Participant copycat(endpoints, u"127.0.0.5"_qs);

    taro.type(connectLine(u"Taro"_qs));
    hanako.type(connectLine(u"Hanako"_qs));
    const QStringList two{u"1 Taro(127.0.0.2)"_qs, u"2 Hanako(127.0.0.3)"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == two && hanako.rows() == two; }))
        << taro.rows().join(u'|') << " / " << hanako.rows().join(u'|') << server->output();

    taro.type(u"こんにちは〜"_qs);
    const QRegularExpression relayed(u"^\\d\\d:\\d\\d +Taro > こんにちは～$"_qs);
    ASSERT_TRUE(waitFor([&] { return taro.shows(relayed) && hanako.shows(relayed); }))
        << hanako.lines().join(u'\n');

    jiro.type(connectLine(u"Jiro"_qs));
    const QStringList three = two + QStringList{u"3 Jiro(127.0.0.4)"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == three && jiro.rows() == three; }));

    taro.type(u"/p 2 secret"_qs);
    const QString privateLine = u"Taro >>> secret >>> Hanako"_qs;
    ASSERT_TRUE(waitFor([&] { return taro.shows(privateLine) && hanako.shows(privateLine); }));
    // What the server relays after the private line reaches Jiro after it would have.
    hanako.type(u"after"_qs);
    ASSERT_TRUE(waitFor([&] { return jiro.shows(u"Hanako > after"_qs); }));
    EXPECT_FALSE(jiro.shows(u"secret"_qs));

    copycat.type(connectLine(u"Hanako"_qs));
    ASSERT_TRUE(waitFor([&] {
        return copycat.shows(u"*** ソケット2と同一のHNです ソケット4を強制的に閉じました ***"_qs);
    })) << copycat.lines().join(u'\n');
    const QStringList refused = three + QStringList{u"4 ( Listen )"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == refused && hanako.rows() == refused; }));

    hanako.type(u"/disconnect"_qs);
    EXPECT_EQ(hanako.state(), SocketState::Closed);
    EXPECT_TRUE(hanako.rows().isEmpty());
    ASSERT_TRUE(waitFor([&] { return taro.rows().value(1) == u"2 ( Listen )"_qs; }))
        << taro.rows().join(u'|');
    EXPECT_EQ(jiro.rows().value(1), u"2 ( Listen )"_qs);

    server->terminate();
    const QString down = u"*** サーバが落とされました ***"_qs;
    ASSERT_TRUE(waitFor([&] { return taro.shows(down) && jiro.shows(down); }))
        << taro.lines().join(u'\n');
    EXPECT_EQ(server->waitForExit(), 0);
}

}  // namespace
}  // namespace voxen::testing

#pragma once

#include "client/connection/ClientConnection.h"
#include "client/window/ClientWindow.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/support/EventPump.h"
#include "tests/support/VxsdServer.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

// Real client windows on real endpoints, each from a loopback address of its own, talking
// through a real Vxsd.
namespace voxen::testing {

// One participant: a program directory, an endpoint bound to its own address and the window.
class Participant {
public:
    Participant(QtSocketEndpointFactory& endpoints, const QString& address)
        : m_endpoint(endpoints.createEndpoint()) {
        qobject_cast<QtSocketEndpoint*>(m_endpoint.get())->setLocalAddress(address);
        m_window = std::make_unique<ClientWindow>(*m_endpoint, m_desktop, m_browser, m_clock,
                                                  m_dir.path());
        m_window->show();
    }

    // The whole line in place of what the input holds, then Enter.
    void type(const QString& line) {
        m_window->input()->setText(line);
        QTest::keyClick(m_window->input(), Qt::Key_Return);
    }
    QStringList rows() const { return m_window->connection().roster().rows(); }
    QStringList lines() const { return m_window->view().text().split(QStringLiteral("\r\n")); }
    bool shows(const QRegularExpression& line) const { return !lines().filter(line).isEmpty(); }
    bool shows(const QString& text) const { return !lines().filter(text).isEmpty(); }
    SocketState state() const { return m_endpoint->state(); }

    ClientWindow& window() const { return *m_window; }
    FakeDesktopEdges& desktop() { return m_desktop; }
    QString directory() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    FakeDesktopEdges m_desktop;
    FakeServiceBrowser m_browser;
    FakeClock m_clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    std::unique_ptr<SocketEndpoint> m_endpoint;
    std::unique_ptr<ClientWindow> m_window;
};

class ChatE2EFixture : public ::testing::Test {
protected:
    static constexpr int kWaitMs = 10000;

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

    // Each participant connects once the one before it holds its slot, so that the slots
    // follow the order given; false when the first one's list does not grow in time.
    bool joinInTurn(std::initializer_list<std::pair<Participant*, QString>> participants) {
        const Participant* first = participants.begin()->first;
        qsizetype joined = 0;
        for (const auto& [who, name] : participants) {
            who->type(connectLine(name));
            ++joined;
            if (!waitFor([&] { return first->rows().size() == joined; })) {
                return false;
            }
        }
        return true;
    }

    EventPump pump;
    std::unique_ptr<VxsdServer> server;
    QtSocketEndpointFactory endpoints;
};

}  // namespace voxen::testing

#pragma once

#include "client/window/ClientWindow.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/time/FakeClock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace voxen::testing {

// Bounds every wait of these tests.
inline constexpr int kWaitMs = 20000;

// Runs events until done() holds or the bound passes; true when it held.
bool waitUntil(const std::function<bool()>& done, int limitMs = kWaitMs);

// The real client window on a real endpoint leaving from a loopback address of its own, over a
// program directory the test has prepared, with the desktop the test chooses.
class FaultClient {
public:
    FaultClient(const QString& directory, DesktopEdges& desktop,
                const QString& address = QStringLiteral("127.0.0.2"));
    ~FaultClient();

    // The whole line in place of what the input holds, then Enter.
    void type(const QString& line);

    // The view's lines, the empty first and last paragraphs left out.
    QStringList lines() const;
    bool shows(const QString& line) const { return lines().contains(line); }
    QString lastLine() const { return lines().value(lines().size() - 1); }
    QStringList rows() const;
    SocketState state() const { return m_endpoint->state(); }
    // Everything the endpoint has handed to the client so far.
    qint64 bytesArrived() const { return m_bytesArrived; }

    ClientWindow& window() const { return *m_window; }
    QString directory() const { return m_directory; }

private:
    QString m_directory;
    QtSocketEndpointFactory m_endpoints;
    FakeServiceBrowser m_browser;
    FakeClock m_clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    std::unique_ptr<SocketEndpoint> m_endpoint;
    std::unique_ptr<ClientWindow> m_window;
    qint64 m_bytesArrived = 0;
};

}  // namespace voxen::testing

#pragma once

#include "common/ShiftJis.h"
#include "platform/discovery/FakeServiceAnnouncer.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/time/FakeClock.h"
#include "platform/time/FakeTimer.h"
#include "server/ChatServer.h"
#include "tests/support/Printers.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen::testing {

// "\r\n" + body in code page 932 + "\r\n".
inline QByteArray framed(const QString& body) {
    return "\r\n" + toShiftJis(body) + "\r\n";
}

// A server on fake endpoints, timers, clock and announcer, with the log and roster rows it
// reports.
class ServerFixture : public ::testing::Test {
protected:
    ServerFixture() {
        QObject::connect(&server, &ChatServer::logLine,
                         [this](const QString& line) { log.append(line); });
        QObject::connect(&server, &ChatServer::rosterRowChanged,
                         [this](int row, const QString& display) {
                             if (row == rows.size()) {
                                 rows.append(display);
                             } else {
                                 rows[row] = display;
                             }
                         });
    }

    void start(ServerConfig config = {}) { ASSERT_TRUE(server.start(config, 0)); }

    FakeSocketEndpoint& listener() { return *endpoints.endpoints().front(); }
    FakeTimer& watchdogTimer() { return *timers.timers().front(); }
    // Created next, before any slot's.
    FakeTimer& announcementTimer() { return *timers.timers().at(1); }
    FakeTimer& deadlineTimer(int slot) {
        return static_cast<FakeTimer&>(*server.slotTable().at(slot).registrationDeadline);
    }

    // A client connects; returns the endpoint of the slot that took it, or null when refused.
    FakeSocketEndpoint* connectClient() {
        lastRequest = listener().peerConnects();
        return endpoints.acceptedBy(lastRequest);
    }

    // A client connects and sends its registration; what it received is kept.
    FakeSocketEndpoint* join(const char* address, const char* name) {
        FakeSocketEndpoint* client = connectClient();
        EXPECT_NE(client, nullptr);
        client->receive(QByteArray(QByteArray("com;") + address + ';' + name));
        return client;
    }

    // A client connects and registers; what it received so far is cleared.
    FakeSocketEndpoint* registerClient(const char* address, const char* name) {
        FakeSocketEndpoint* client = join(address, name);
        EXPECT_EQ(client->state(), SocketState::Connected) << name;
        clearAllSent();
        return client;
    }

    void clearAllSent() {
        for (FakeSocketEndpoint* e : endpoints.endpoints()) {
            e->clearSent();
        }
    }

    void at(int hour, int minute) { clock.set(QDateTime(QDate(2000, 1, 6), QTime(hour, minute))); }

    QTemporaryDir dir;
    FakeSocketEndpointFactory endpoints;
    FakeTimerFactory timers;
    FakeClock clock{QDateTime(QDate(2000, 1, 6), QTime(10, 15))};
    FakeServiceAnnouncer announcer;
    ChatServer server{endpoints, timers, clock, announcer, dir.path()};
    QStringList log;
    QStringList rows;
    RequestId lastRequest = 0;
};

}  // namespace voxen::testing

#pragma once

#include "tests/support/EventPump.h"
#include "tests/support/LoopbackClient.h"

#include <QByteArray>

namespace voxen::testing {

// A loopback client that keeps every byte it received, for tests of the exact stream.
class RawClient {
public:
    explicit RawClient(EventPump& pump);

    bool connectTo(quint16 port, int limitMs = 3000) { return m_client.connectTo(port, limitMs); }
    void send(const QByteArray& bytes) { m_client.send(bytes); }
    void close() { m_client.close(); }
    // Pumps until the received bytes contain `needle`, bounded; true when they do.
    bool waitFor(const QByteArray& needle, int limitMs = 5000);
    // Pumps until the server closes the connection, bounded.
    bool waitForDisconnect(int limitMs = 5000);

    QByteArray received() const { return m_received; }
    // What was received with every time stamp replaced by "HH:MM ".
    QByteArray receivedWithoutStamps() const;
    void clear() { m_received.clear(); }

private:
    EventPump& m_pump;
    LoopbackClient m_client;
    QByteArray m_received;
};

}  // namespace voxen::testing

#pragma once

#include "tests/fault/ServerFrames.h"
#include "tests/support/LoopbackClient.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace voxen::fault {

using voxen::testing::EventPump;
using voxen::testing::LoopbackClient;

// The text of a sender's line number n: "name#0000042". Numbers count public and private lines
// separately.
QByteArray chatLine(QByteArrayView name, qint64 number);

// A registered client that chats in numbered lines, one message in flight at a time (the server
// reads one message per read), and checks that every sender's lines reach it exactly once, in
// order and byte for byte.
class ChatMember {
public:
    ChatMember(EventPump& pump, QByteArray address, QByteArray name);

    LoopbackClient& client() { return m_client; }
    const QByteArray& name() const { return m_name; }
    const QByteArray& address() const { return m_address; }
    // From its own roster entry; 0 before it registered.
    int slot() const { return m_slot; }

    // Connects and registers, pumping until the server confirms it.
    bool join(quint16 port, int limitMs = 5000);
    // Registers without waiting and without reading; the slot is left unknown.
    bool joinWithoutReading(quint16 port, int limitMs = 3000);

    // Sends `messages` more messages of `lines` lines. With privateTo (a slot) every
    // `publicEvery`-th message is public and the others go privately to it. The next goes out
    // when the last came back.
    void chat(int messages, int lines, int privateTo = 0, int publicEvery = 1);
    // Sends at most this many more messages.
    void limitTo(int messages) { m_remaining = qMin(m_remaining, messages); }
    // Nothing left to send and the last message came back.
    bool idle() const { return m_remaining == 0 && !m_inFlight; }
    int messagesSent() const { return m_messagesSent; }
    qint64 publicLinesSent() const { return m_publicSent; }
    qint64 privateLinesSent() const { return m_privateSent; }

    qint64 publicLinesFrom(const QByteArray& sender) const { return m_nextPublic.value(sender); }
    qint64 privateEchoes() const { return m_nextEcho; }
    // Breaks of order, duplicates, losses and frames the server would not compose.
    const QStringList& faults() const { return m_faults; }
    // The notices (decoded) and the roster entries received, in order.
    const QStringList& notices() const { return m_notices; }
    const QList<RosterEntry>& rosterEntries() const { return m_roster; }

    // Called after each frame's checks, e.g. to act at a chosen point of a stream.
    std::function<void(const QByteArray& body)> onFrame;

private:
    void take(const QByteArray& body);
    void takePublic(const PublicLine& line);
    void takePrivate(const PrivateLine& line);
    void sendNext();
    void fault(const QString& what);

    EventPump& m_pump;
    LoopbackClient m_client;
    QByteArray m_address;
    QByteArray m_name;
    int m_slot = 0;

    int m_remaining = 0;
    int m_lines = 1;
    int m_privateTo = 0;
    int m_publicEvery = 1;
    int m_messagesSent = 0;
    bool m_inFlight = false;
    bool m_inFlightPrivate = false;
    qint64 m_awaited = -1;  // the number of the last line of the message in flight
    qint64 m_publicSent = 0;
    qint64 m_privateSent = 0;

    QHash<QByteArray, qint64> m_nextPublic;
    QHash<QByteArray, qint64> m_nextPrivate;
    qint64 m_nextEcho = 0;
    QStringList m_faults;
    QStringList m_notices;
    QList<RosterEntry> m_roster;
};

// Faults of every member, prefixed with its name; at most `limit` of them.
QString faultsOf(const QList<ChatMember*>& members, int limit = 10);

}  // namespace voxen::fault

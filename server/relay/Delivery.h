#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTime>

#include <functional>

namespace voxen {

class SlotTable;
struct ServerConfig;

// Every message the server sends goes through these operations. Sends only queue, and a failed
// send is ignored.
class Delivery {
public:
    // now() gives the server's clock time for a line composed now; the length limit sent is
    // the config's at the time.
    Delivery(SlotTable& slotTable, const ServerConfig& config, std::function<QTime()> now);

    // To every open connection (neither closed nor in error), but leaveOut (0: none).
    void broadcast(QByteArrayView framed, int leaveOut = 0);
    // To slots r and s, once when they are the same; their states are not looked at.
    void sendToTwo(int r, int s, QByteArrayView framed);
    void sendToOne(int slot, QByteArrayView framed);
    // The length limit, then every slot's roster entry.
    void rosterDump(int slot);

    // One line per line of the text, each with a fresh time stamp.
    void relayPublic(int sender, QByteArrayView text);
    void relayPrivate(int sender, int receiver, QByteArrayView text);

    // The time stamp followed by the notice.
    QString stamped(const QString& notice) const;
    // "syst;" + the stamped line, to one slot or to every open connection.
    void sendNotice(int slot, const QString& stampedLine);
    void broadcastNotice(const QString& stampedLine);
    void broadcastFreeEntry(int slot);

private:
    SlotTable& m_slots;
    const ServerConfig& m_config;
    std::function<QTime()> m_now;
};

}  // namespace voxen

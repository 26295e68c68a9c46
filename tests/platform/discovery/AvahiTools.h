#pragma once

#include "platform/discovery/TxtRecord.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

// The daemon's own command-line tools, and the sandbox's, as a test's witnesses and peers.
namespace voxen::avahi_tools {

// One resolved line of avahi-browse -rtp.
struct Browsed {
    QString name;
    QString host;
    QString address;
    quint16 port = 0;
    TxtRecord txt;  // as avahi-browse prints it
};

// What avahi-browse -rtp has resolved of the type and not heard a goodbye of by the time it has
// heard the network out; nullopt when it does not finish in time. The event loop waits meanwhile.
std::optional<std::vector<Browsed>> browse(const QString& type);
// The entry of that name, if it is seen.
std::optional<Browsed> findBrowsed(const std::vector<Browsed>& seen, const QString& name);

// Sorted by key: avahi-browse does not keep the order of the record.
TxtRecord sortedTxt(TxtRecord txt);

// avahi-publish -s holding one service for as long as it lives.
class Publisher {
public:
    Publisher(const QString& name, const QString& type, quint16 port, const QStringList& txt);
    ~Publisher();
    // The daemon says it is on the network.
    bool waitEstablished();
    void kill();

private:
    std::unique_ptr<QProcess> m_process;
};

// Has the daemon take another host name, as it does after a collision of its own.
bool renameHost(const QString& hostName);
// Stops or starts the sandbox's daemon (start returns once it serves); false on failure.
bool stopDaemon();
bool startDaemon();
// The daemon's process, for a test that freezes it.
std::optional<qint64> daemonPid();

}  // namespace voxen::avahi_tools

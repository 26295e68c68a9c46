#pragma once

#include "platform/discovery/TxtRecord.h"

#include <QObject>
#include <QString>

namespace voxen {

// What a service announcer puts on the local network: a DNS-SD instance of one service type.
struct ServiceAnnouncement {
    QString type;  // e.g. "_voxen._tcp"
    QString name;  // the instance name; the daemon may rename it on a collision
    quint16 port = 0;
    TxtRecord txt;
    friend bool operator==(const ServiceAnnouncement&, const ServiceAnnouncement&) = default;
};

// Announces one service on the local network through the desktop's zero-configuration daemon.
// Every call returns at once; where there is no daemon nothing is announced and unavailable is
// raised once.
class ServiceAnnouncer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Publishes the service; while one is published, a call with the same type, name and port
    // only replaces its TXT record.
    virtual void announce(const ServiceAnnouncement& announcement) = 0;
    // Takes the service off the network. The daemon has been told when this returns (a daemon
    // that does not answer costs a short bound), so that the goodbye goes out before anything the
    // caller does next.
    virtual void withdraw() = 0;

Q_SIGNALS:
    // On the network under this instance name.
    void established(const QString& name);
    // Nothing can be announced: no daemon, no bus, or the daemon refused; reason says which.
    void unavailable(const QString& reason);
};

}  // namespace voxen

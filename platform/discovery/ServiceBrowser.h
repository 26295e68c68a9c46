#pragma once

#include "platform/discovery/TxtRecord.h"

#include <QObject>
#include <QString>

namespace voxen {

// One resolved instance of the browsed type, reached over IPv4.
struct FoundService {
    // Tells this instance on this network interface apart from every other while it is known.
    QString id;
    QString name;
    QString address;  // dotted IPv4
    quint16 port = 0;
    TxtRecord txt;
    friend bool operator==(const FoundService&, const FoundService&) = default;
};

// Looks for the instances of one service type on the local network through the desktop's
// zero-configuration daemon. Every call returns at once; where there is no daemon nothing is
// found and no error is raised.
class ServiceBrowser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts looking; what is already there is reported as found.
    virtual void startBrowsing(const QString& type) = 0;
    // Stops looking and forgets what was found, without a lost event.
    virtual void stopBrowsing() = 0;

Q_SIGNALS:
    // Raised again for the same id when the instance's address, port or TXT record changes.
    void serviceFound(const voxen::FoundService& service);
    void serviceLost(const QString& id);
};

}  // namespace voxen

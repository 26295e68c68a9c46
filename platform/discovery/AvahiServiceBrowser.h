#pragma once

#include "platform/discovery/AvahiDaemon.h"
#include "platform/discovery/AvahiServiceResolvers.h"
#include "platform/discovery/ServiceBrowser.h"

#include <QDBusMessage>

#include <map>
#include <optional>

namespace voxen {

// Browses through the Avahi daemon over Qt D-Bus (why not its client library: see
// AvahiServiceAnnouncer) and resolves each instance it sees, the machine's own included, for a
// client on the server's machine is to find it too.
class AvahiServiceBrowser final : public ServiceBrowser {
    Q_OBJECT
public:
    explicit AvahiServiceBrowser(AvahiDaemon::BusConnector connectBus = AvahiDaemon::systemBus,
                                 QObject* parent = nullptr);
    ~AvahiServiceBrowser() override;

    void startBrowsing(const QString& type) override;
    void stopBrowsing() override;

private Q_SLOTS:
    void onItemNew(int interface, int protocol, const QString& name, const QString& type,
                   const QString& domain, uint flags, const QDBusMessage& message);
    void onItemRemove(int interface, int protocol, const QString& name, const QString& type,
                      const QString& domain, uint flags, const QDBusMessage& message);
    void onFailure(const QString& error, const QDBusMessage& message);

private:
    enum class Daemon { Present, Gone };
    enum class Lost { Told, Untold };

    void createBrowser();
    void onResolved(const FoundService& service);
    // Forgets the instance, and tells it lost if it had been found.
    void drop(const QString& id);
    // What was found went with the daemon; browsing starts again once one serves.
    void onDaemonGone();
    // Forgets the browser and every instance, freeing them while the daemon is present.
    void forget(Daemon daemon, Lost lost);
    void subscribe(bool on);

    AvahiDaemon m_daemon;
    AvahiServiceResolvers m_resolvers;
    std::optional<QString> m_type;  // browsing while set
    QString m_browser;              // the daemon's browser; empty until it is made
    bool m_creatingBrowser = false;
    // Bumped whenever browsing stops, so that late answers for the browser before are passed over.
    quint64 m_epoch = 0;
    // Each instance the daemon's browser has told of, with what was last told found of it.
    std::map<QString, std::optional<FoundService>> m_instances;
};

}  // namespace voxen

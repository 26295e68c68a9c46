#include "platform/discovery/AvahiServiceBrowser.h"

#include "platform/discovery/AvahiDbus.h"

#include <utility>

namespace voxen {

namespace {

const QString kItemNew = QStringLiteral("ItemNew");
const QString kItemRemove = QStringLiteral("ItemRemove");
const QString kFailure = QStringLiteral("Failure");
const char* const kItemNewSlot =
    SLOT(onItemNew(int, int, QString, QString, QString, uint, QDBusMessage));
const char* const kItemRemoveSlot =
    SLOT(onItemRemove(int, int, QString, QString, QString, uint, QDBusMessage));
const char* const kFailureSlot = SLOT(onFailure(QString, QDBusMessage));

QDBusMessage browserCall(const QString& path, const QString& method) {
    return avahi::methodCall(path, avahi::kServiceBrowserInterface, method);
}

QString instanceId(const BrowsedInstance& instance) {
    return QStringLiteral("%1/%2/%3/%4/%5")
        .arg(QString::number(instance.interface), QString::number(instance.protocol), instance.type,
             instance.domain, instance.name);
}

}  // namespace

AvahiServiceBrowser::AvahiServiceBrowser(AvahiDaemon::BusConnector connectBus, QObject* parent)
    : ServiceBrowser(parent), m_daemon(std::move(connectBus)) {
    connect(&m_daemon, &AvahiDaemon::serving, this, &AvahiServiceBrowser::createBrowser);
    connect(&m_daemon, &AvahiDaemon::gone, this, &AvahiServiceBrowser::onDaemonGone);
    connect(&m_resolvers, &AvahiServiceResolvers::resolved, this, &AvahiServiceBrowser::onResolved);
    // Not resolved, or no longer: should it be announced again, the daemon tells of it anew.
    connect(&m_resolvers, &AvahiServiceResolvers::failed, this, &AvahiServiceBrowser::drop);
}

AvahiServiceBrowser::~AvahiServiceBrowser() {
    stopBrowsing();
}

void AvahiServiceBrowser::startBrowsing(const QString& type) {
    if (m_type == type) {
        return;
    }
    stopBrowsing();
    m_type = type;
    m_daemon.watch();
    createBrowser();
}

void AvahiServiceBrowser::stopBrowsing() {
    m_type.reset();
    forget(Daemon::Present, Lost::Untold);
}

void AvahiServiceBrowser::createBrowser() {
    if (!m_type || !m_daemon.isServing() || !m_browser.isEmpty() || m_creatingBrowser) {
        return;
    }
    m_creatingBrowser = true;
    const quint64 epoch = m_epoch;
    avahi::callAsync(
        m_daemon.bus(),
        avahi::methodCall(avahi::kServerPath, avahi::kServer2Interface,
                          QStringLiteral("ServiceBrowserPrepare"),
                          {avahi::kInterfaceUnspecified, avahi::kProtocolInet, *m_type, QString(),
                           avahi::kNoFlags}),
        this, [this, epoch](const QDBusMessage& reply) {
            const QString path = avahi::objectPath(reply);
            if (epoch != m_epoch) {
                if (!path.isEmpty()) {
                    avahi::callAndForget(m_daemon.bus(), browserCall(path, QStringLiteral("Free")));
                }
                return;
            }
            m_creatingBrowser = false;
            // A refusal leaves nothing found, which is all a browser without a daemon tells.
            if (path.isEmpty()) {
                return;
            }
            m_browser = path;
            subscribe(true);
            avahi::callAndForget(m_daemon.bus(), browserCall(m_browser, QStringLiteral("Start")));
        });
}

void AvahiServiceBrowser::onItemNew(int interface, int protocol, const QString& name,
                                    const QString& type, const QString& domain, uint /*flags*/,
                                    const QDBusMessage& message) {
    if (message.path() != m_browser) {
        return;
    }
    const BrowsedInstance instance{interface, protocol, name, type, domain};
    const QString id = instanceId(instance);
    if (m_instances.try_emplace(id).second) {
        m_resolvers.resolve(m_daemon.bus(), instance, id);
    }
}

void AvahiServiceBrowser::onResolved(const FoundService& service) {
    const auto instance = m_instances.find(service.id);
    if (instance == m_instances.end() || instance->second == service) {
        return;
    }
    instance->second = service;
    Q_EMIT serviceFound(service);
}

void AvahiServiceBrowser::onItemRemove(int interface, int protocol, const QString& name,
                                       const QString& type, const QString& domain, uint /*flags*/,
                                       const QDBusMessage& message) {
    if (message.path() == m_browser) {
        const QString id = instanceId({interface, protocol, name, type, domain});
        m_resolvers.free(id);
        drop(id);
    }
}

void AvahiServiceBrowser::drop(const QString& id) {
    const auto instance = m_instances.find(id);
    if (instance == m_instances.end()) {
        return;
    }
    const bool wasFound = instance->second.has_value();
    m_instances.erase(instance);
    if (wasFound) {
        Q_EMIT serviceLost(id);
    }
}

void AvahiServiceBrowser::onFailure(const QString& /*error*/, const QDBusMessage& message) {
    if (message.path() == m_browser) {
        forget(Daemon::Present, Lost::Told);
    }
}

void AvahiServiceBrowser::onDaemonGone() {
    forget(Daemon::Gone, Lost::Told);
}

void AvahiServiceBrowser::forget(Daemon daemon, Lost lost) {
    ++m_epoch;
    m_creatingBrowser = false;
    if (!m_browser.isEmpty()) {
        subscribe(false);
        if (daemon == Daemon::Present) {
            avahi::callAndForget(m_daemon.bus(), browserCall(m_browser, QStringLiteral("Free")));
        }
        m_browser.clear();
    }
    if (daemon == Daemon::Present) {
        m_resolvers.freeAll();
    } else {
        m_resolvers.forgetAll();
    }
    const auto instances = std::exchange(m_instances, {});
    if (lost == Lost::Told) {
        for (const auto& [id, found] : instances) {
            if (found) {
                Q_EMIT serviceLost(id);
            }
        }
    }
}

void AvahiServiceBrowser::subscribe(bool on) {
    for (const auto& [signal, slot] :
         {std::pair{kItemNew, kItemNewSlot}, std::pair{kItemRemove, kItemRemoveSlot},
          std::pair{kFailure, kFailureSlot}}) {
        if (on) {
            m_daemon.bus().connect(QString(), m_browser, avahi::kServiceBrowserInterface, signal,
                                   this, slot);
        } else {
            m_daemon.bus().disconnect(QString(), m_browser, avahi::kServiceBrowserInterface, signal,
                                      this, slot);
        }
    }
}

}  // namespace voxen

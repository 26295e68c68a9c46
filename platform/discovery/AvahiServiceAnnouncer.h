#pragma once

#include "platform/discovery/AvahiDaemon.h"
#include "platform/discovery/ServiceAnnouncer.h"

#include <QDBusMessage>

#include <optional>

namespace voxen {

// Announces through the Avahi daemon in an entry group of its own. Over Qt D-Bus rather than
// Avahi's client library: every call stays on Qt's event loop and asynchronous, with no poll
// adapter and no further library.
class AvahiServiceAnnouncer final : public ServiceAnnouncer {
    Q_OBJECT
public:
    // How long withdraw() waits for a daemon that does not answer.
    static constexpr int kWithdrawBoundMs = 500;

    explicit AvahiServiceAnnouncer(AvahiDaemon::BusConnector connectBus = AvahiDaemon::systemBus,
                                   QObject* parent = nullptr);
    ~AvahiServiceAnnouncer() override;

    void announce(const ServiceAnnouncement& announcement) override;
    void withdraw() override;

private Q_SLOTS:
    void onGroupStateChanged(int state, const QString& error, const QDBusMessage& message);

private:
    void publish();
    void createGroup();
    void addToGroup();
    void renameAfterCollision();
    void emptyGroup();
    void dropGroup();
    void refuse(const QString& reason);
    QDBusMessage groupCall(const QString& method, const QVariantList& arguments = {}) const;

    AvahiDaemon m_daemon;
    // What is to be on the network; none once withdrawn.
    std::optional<ServiceAnnouncement> m_wanted;
    // The name of m_wanted on the network: the daemon's alternative after a collision.
    QString m_nameInUse;
    QString m_group;  // the entry group's object path; empty when there is none
    bool m_creatingGroup = false;
    bool m_added = false;  // the service is in the group, or on its way there
    bool m_refused = false;
    // Bumped whenever what is on its way to the daemon is overtaken, so that late answers to it
    // are passed over.
    quint64 m_epoch = 0;
};

}  // namespace voxen

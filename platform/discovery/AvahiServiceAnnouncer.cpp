#include "platform/discovery/AvahiServiceAnnouncer.h"

#include "platform/discovery/AvahiDbus.h"
#include "platform/discovery/AvahiTxt.h"

namespace voxen {

namespace {

const QString kStateChanged = QStringLiteral("StateChanged");
const QString kCollisionError = QStringLiteral("org.freedesktop.Avahi.CollisionError");

bool sameService(const ServiceAnnouncement& a, const ServiceAnnouncement& b) {
    return a.type == b.type && a.name == b.name && a.port == b.port;
}

bool isError(const QDBusMessage& reply) {
    return reply.type() != QDBusMessage::ReplyMessage;
}

}  // namespace

AvahiServiceAnnouncer::AvahiServiceAnnouncer(AvahiDaemon::BusConnector connectBus, QObject* parent)
    : ServiceAnnouncer(parent), m_daemon(std::move(connectBus)) {
    connect(&m_daemon, &AvahiDaemon::serving, this, &AvahiServiceAnnouncer::publish);
    connect(&m_daemon, &AvahiDaemon::interrupted, this, &AvahiServiceAnnouncer::emptyGroup);
    connect(&m_daemon, &AvahiDaemon::gone, this, &AvahiServiceAnnouncer::dropGroup);
    connect(&m_daemon, &AvahiDaemon::absent, this, &AvahiServiceAnnouncer::refuse);
}

AvahiServiceAnnouncer::~AvahiServiceAnnouncer() {
    if (!m_group.isEmpty()) {
        avahi::callAndForget(m_daemon.bus(), groupCall(QStringLiteral("Free")));
    }
}

void AvahiServiceAnnouncer::announce(const ServiceAnnouncement& announcement) {
    m_daemon.watch();
    if (m_wanted && sameService(*m_wanted, announcement)) {
        m_wanted->txt = announcement.txt;
        // One on its way to the group is overtaken in order; one still to be added takes the
        // record from m_wanted when it goes.
        if (m_added) {
            // A failure is not told: it comes only when the service is being renamed, and the
            // renamed one is added with this record.
            avahi::callAndForget(m_daemon.bus(),
                                 groupCall(QStringLiteral("UpdateServiceTxt"),
                                           {avahi::kInterfaceUnspecified, avahi::kProtocolInet,
                                            avahi::kNoFlags, m_nameInUse, m_wanted->type, QString(),
                                            QVariant::fromValue(avahi::txtToDbus(m_wanted->txt))}));
        }
        return;
    }
    m_wanted = announcement;
    m_nameInUse = announcement.name;
    publish();
}

void AvahiServiceAnnouncer::withdraw() {
    m_wanted.reset();
    ++m_epoch;
    m_creatingGroup = false;
    if (m_group.isEmpty()) {
        return;
    }
    // The one call that waits: the caller says goodbye on the network before what it does next.
    m_daemon.bus().call(groupCall(QStringLiteral("Free")), QDBus::Block, kWithdrawBoundMs);
    dropGroup();
}

void AvahiServiceAnnouncer::publish() {
    if (!m_wanted || !m_daemon.isServing()) {
        return;
    }
    if (m_group.isEmpty()) {
        if (!m_creatingGroup) {
            createGroup();
        }
        return;
    }
    ++m_epoch;
    if (m_added) {
        avahi::callAndForget(m_daemon.bus(), groupCall(QStringLiteral("Reset")));
    }
    addToGroup();
}

void AvahiServiceAnnouncer::createGroup() {
    m_creatingGroup = true;
    const quint64 epoch = m_epoch;
    avahi::callAsync(
        m_daemon.bus(),
        avahi::methodCall(avahi::kServerPath, avahi::kServerInterface,
                          QStringLiteral("EntryGroupNew")),
        this, [this, epoch](const QDBusMessage& reply) {
            const QString path = avahi::objectPath(reply);
            if (epoch != m_epoch) {
                if (!path.isEmpty()) {
                    avahi::callAndForget(m_daemon.bus(),
                                         avahi::methodCall(path, avahi::kEntryGroupInterface,
                                                           QStringLiteral("Free")));
                }
                return;
            }
            m_creatingGroup = false;
            if (path.isEmpty()) {
                refuse(reply.errorMessage());
                return;
            }
            m_group = path;
            m_daemon.bus().connect(QString(), m_group, avahi::kEntryGroupInterface, kStateChanged,
                                   this, SLOT(onGroupStateChanged(int, QString, QDBusMessage)));
            publish();
        });
}

void AvahiServiceAnnouncer::addToGroup() {
    m_added = true;
    const quint64 epoch = m_epoch;
    avahi::callAsync(
        m_daemon.bus(),
        groupCall(QStringLiteral("AddService"),
                  {avahi::kInterfaceUnspecified, avahi::kProtocolInet, avahi::kNoFlags, m_nameInUse,
                   m_wanted->type, QString(), QString(), QVariant::fromValue(m_wanted->port),
                   QVariant::fromValue(avahi::txtToDbus(m_wanted->txt))}),
        this, [this, epoch](const QDBusMessage& added) {
            if (epoch != m_epoch) {
                return;
            }
            // A name taken on this machine is refused at once instead of colliding later.
            if (added.errorName() == kCollisionError) {
                m_added = false;
                renameAfterCollision();
                return;
            }
            if (isError(added)) {
                refuse(added.errorMessage());
                return;
            }
            avahi::callAsync(m_daemon.bus(), groupCall(QStringLiteral("Commit")), this,
                             [this, epoch](const QDBusMessage& committed) {
                                 if (epoch == m_epoch && isError(committed)) {
                                     refuse(committed.errorMessage());
                                 }
                             });
        });
}

void AvahiServiceAnnouncer::renameAfterCollision() {
    const quint64 epoch = m_epoch;
    avahi::callAsync(m_daemon.bus(),
                     avahi::methodCall(avahi::kServerPath, avahi::kServerInterface,
                                       QStringLiteral("GetAlternativeServiceName"), {m_nameInUse}),
                     this, [this, epoch](const QDBusMessage& reply) {
                         if (epoch != m_epoch) {
                             return;
                         }
                         if (isError(reply)) {
                             refuse(reply.errorMessage());
                             return;
                         }
                         m_nameInUse = reply.arguments().value(0).toString();
                         publish();
                     });
}

void AvahiServiceAnnouncer::onGroupStateChanged(int state, const QString& error,
                                                const QDBusMessage& message) {
    if (message.path() != m_group) {
        return;
    }
    switch (state) {
        case avahi::kGroupEstablished:
            Q_EMIT established(m_nameInUse);
            break;
        case avahi::kGroupCollision:
            renameAfterCollision();
            break;
        case avahi::kGroupFailure:
            refuse(error);
            break;
        default:
            break;
    }
}

// The daemon establishes its host name again; the service goes back in once it serves.
void AvahiServiceAnnouncer::emptyGroup() {
    ++m_epoch;
    if (!m_group.isEmpty() && m_added) {
        avahi::callAndForget(m_daemon.bus(), groupCall(QStringLiteral("Reset")));
    }
    m_added = false;
}

// Forgets the group without a word to the daemon: it has been freed, or the daemon is gone.
void AvahiServiceAnnouncer::dropGroup() {
    ++m_epoch;
    if (!m_group.isEmpty()) {
        m_daemon.bus().disconnect(QString(), m_group, avahi::kEntryGroupInterface, kStateChanged,
                                  this, SLOT(onGroupStateChanged(int, QString, QDBusMessage)));
    }
    m_group.clear();
    m_creatingGroup = false;
    m_added = false;
}

void AvahiServiceAnnouncer::refuse(const QString& reason) {
    if (!std::exchange(m_refused, true)) {
        Q_EMIT unavailable(reason);
    }
}

QDBusMessage AvahiServiceAnnouncer::groupCall(const QString& method,
                                              const QVariantList& arguments) const {
    return avahi::methodCall(m_group, avahi::kEntryGroupInterface, method, arguments);
}

}  // namespace voxen

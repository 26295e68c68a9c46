#include "platform/discovery/AvahiDaemon.h"

#include "platform/discovery/AvahiDbus.h"
#include "platform/discovery/AvahiTxt.h"

#include <QDBusError>
#include <QDBusServiceWatcher>
#include <QMetaObject>

#include <utility>

namespace voxen {

QDBusConnection AvahiDaemon::systemBus() {
    return QDBusConnection::systemBus();
}

AvahiDaemon::AvahiDaemon(BusConnector connectBus, QObject* parent)
    : QObject(parent), m_connectBus(std::move(connectBus)) {}

AvahiDaemon::~AvahiDaemon() = default;

void AvahiDaemon::watch() {
    if (std::exchange(m_watching, true)) {
        return;
    }
    QMetaObject::invokeMethod(this, &AvahiDaemon::connectToBus, Qt::QueuedConnection);
}

QDBusConnection& AvahiDaemon::bus() {
    Q_ASSERT(m_bus.has_value());
    return *m_bus;
}

void AvahiDaemon::connectToBus() {
    avahi::registerTxtType();
    m_bus = m_connectBus();
    if (!m_bus->isConnected()) {
        Q_EMIT absent(QStringLiteral("no system bus: ") + m_bus->lastError().message());
        return;
    }
    // Subscribed to before the first question, so that no change of state is missed between.
    m_bus->connect(QString(), avahi::kServerPath, avahi::kServerInterface,
                   QStringLiteral("StateChanged"), this, SLOT(onServerStateChanged(int, QString)));
    m_owner = std::make_unique<QDBusServiceWatcher>(avahi::kService, *m_bus,
                                                    QDBusServiceWatcher::WatchForOwnerChange);
    connect(m_owner.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            &AvahiDaemon::onOwnerChanged);
    askState();
}

void AvahiDaemon::askState() {
    const quint64 round = m_round;
    avahi::callAsync(
        *m_bus,
        avahi::methodCall(avahi::kServerPath, avahi::kServerInterface, QStringLiteral("GetState")),
        this, [this, round](const QDBusMessage& reply) {
            if (round != m_round) {
                return;
            }
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
                m_firstLookDone = true;
                enterState(reply.arguments().constFirst().toInt());
            } else if (!std::exchange(m_firstLookDone, true)) {
                Q_EMIT absent(QStringLiteral("no Avahi daemon: ") + reply.errorMessage());
            }
        });
}

void AvahiDaemon::onServerStateChanged(int state, const QString& /*error*/) {
    enterState(state);
}

void AvahiDaemon::enterState(int state) {
    const bool nowServing = state == avahi::kServerRunning;
    if (nowServing == m_serving) {
        return;
    }
    m_serving = nowServing;
    if (nowServing) {
        Q_EMIT serving();
    } else {
        Q_EMIT interrupted();
    }
}

void AvahiDaemon::onOwnerChanged(const QString& /*name*/, const QString& oldOwner,
                                 const QString& newOwner) {
    ++m_round;
    if (!oldOwner.isEmpty()) {
        m_serving = false;
        Q_EMIT gone();
    }
    if (!newOwner.isEmpty()) {
        askState();
    }
}

}  // namespace voxen

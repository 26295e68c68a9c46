#include "platform/discovery/AvahiDbus.h"

#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>

#include <utility>

namespace voxen::avahi {

QDBusMessage methodCall(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, interface, method);
    call.setArguments(arguments);
    return call;
}

QString objectPath(const QDBusMessage& reply) {
    return reply.type() == QDBusMessage::ReplyMessage
               ? reply.arguments().value(0).value<QDBusObjectPath>().path()
               : QString();
}

void callAsync(QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> answered) {
    auto* pending = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(pending, &QDBusPendingCallWatcher::finished, context,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         answered(finished->reply());
                     });
}

void callAndForget(QDBusConnection& bus, QDBusMessage call) {
    // Meant for a daemon that serves: one that has stopped is not to be started by it.
    call.setAutoStartService(false);
    // A pending call that nobody watches still takes the reply off the connection.
    bus.asyncCall(call);
}

}  // namespace voxen::avahi

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>

// The Avahi daemon's D-Bus interface, as far as the announcer and the browser use it.
namespace voxen::avahi {

inline constexpr int kInterfaceUnspecified = -1;
inline constexpr int kProtocolInet = 0;
inline constexpr uint kNoFlags = 0;

// The daemon's own state (Server.GetState) and an entry group's (EntryGroup.StateChanged).
inline constexpr int kServerRunning = 2;
inline constexpr int kGroupEstablished = 2;
inline constexpr int kGroupCollision = 3;
inline constexpr int kGroupFailure = 4;

inline const QString kService = QStringLiteral("org.freedesktop.Avahi");
inline const QString kServerPath = QStringLiteral("/");
inline const QString kServerInterface = QStringLiteral("org.freedesktop.Avahi.Server");
// The daemon's second server interface: browsers and resolvers that wait for Start, so that no
// event comes before their signals are subscribed to. Its resolvers (0.8) tell a result they
// find at once before Start all the same: see AvahiServiceResolvers.
inline const QString kServer2Interface = QStringLiteral("org.freedesktop.Avahi.Server2");
inline const QString kEntryGroupInterface = QStringLiteral("org.freedesktop.Avahi.EntryGroup");
inline const QString kServiceBrowserInterface =
    QStringLiteral("org.freedesktop.Avahi.ServiceBrowser");
inline const QString kServiceResolverInterface =
    QStringLiteral("org.freedesktop.Avahi.ServiceResolver");

QDBusMessage methodCall(const QString& path, const QString& interface, const QString& method,
                        const QVariantList& arguments = {});

// The object a *New or *Prepare call made; empty when the reply is an error.
QString objectPath(const QDBusMessage& reply);

// Sends the call and hands its reply, or the error message in its place, to answered from the
// event loop, unless context is gone by then.
void callAsync(QDBusConnection& bus, const QDBusMessage& call, QObject* context,
               std::function<void(const QDBusMessage& reply)> answered);

// Sends the call and leaves its reply unread: for an object of the daemon's that is being freed,
// or whose failures are told otherwise.
void callAndForget(QDBusConnection& bus, QDBusMessage call);

}  // namespace voxen::avahi

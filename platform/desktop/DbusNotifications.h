#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace voxen {

// Who the notifications come from: the program's name, its icon's name in the icon theme and its
// desktop entry's name without ".desktop".
struct NotificationSender {
    QString appName;
    QString icon;
    QString desktopEntry;
};

// Notifications of received messages through the desktop's org.freedesktop.Notifications
// service. Nothing here waits for the bus: the service is asked whether it reads markup and the
// notification follows its answer, so without a service the question fails and nothing is shown.
class DbusNotifications {
public:
    // The bus is reached at the first notification: most runs show none and need not pay for a
    // connection and its thread at start-up.
    using BusConnector = std::function<QDBusConnection()>;
    DbusNotifications(BusConnector connectBus, NotificationSender sender);

    // False when there is no bus to ask.
    bool show(const QString& summary, const QString& body);

private:
    QDBusConnection& bus();
    void send(const QString& summary, const QString& body, bool bodyMarkup);

    BusConnector m_connectBus;
    std::optional<QDBusConnection> m_bus;
    NotificationSender m_sender;
    // Parent of the questions still waiting for an answer, so that none is answered after this
    // is gone.
    QObject m_questions;
};

}  // namespace voxen

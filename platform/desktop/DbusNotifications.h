#pragma once

#include "platform/desktop/DesktopEdges.h"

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
// One notification at a time is on its way; what is shown meanwhile waits, and of what waits
// only the newest is kept, as a burst of lines would otherwise queue calls without end.
class DbusNotifications {
public:
    // The bus is reached at the first notification: most runs show none and need not pay for a
    // connection and its thread at start-up.
    using BusConnector = std::function<QDBusConnection()>;
    DbusNotifications(BusConnector connectBus, NotificationSender sender);

    // False when there is no bus to ask. One that replaces the last is sent with the number the
    // service gave the last one.
    bool show(const QString& summary, const QString& body, NotificationPlace place);

private:
    struct Notification {
        QString summary;
        QString body;
        NotificationPlace place;
    };

    QDBusConnection& bus();
    void sendNext();
    void send(const Notification& notification, bool bodyMarkup);

    BusConnector m_connectBus;
    std::optional<QDBusConnection> m_bus;
    NotificationSender m_sender;
    std::optional<Notification> m_waiting;
    bool m_sending = false;
    // The service's number of the last notification; 0, which asks for a new one, when none
    // was shown.
    uint m_lastId = 0;
    // Parent of the calls still waiting for an answer, so that none is answered after this is
    // gone.
    QObject m_calls;
};

}  // namespace voxen

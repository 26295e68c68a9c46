#include "platform/desktop/DbusNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace voxen {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = kService;
const QString kBodyMarkup = QStringLiteral("body-markup");
constexpr int kServerDecidesTimeout = -1;

QDBusMessage serviceCall(const QString& method) {
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

// A server that reads markup would take "<" or "&" for the start of a tag or an entity.
QString escapedForMarkup(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case u'&':
                escaped += u"&amp;";
                break;
            case u'<':
                escaped += u"&lt;";
                break;
            case u'>':
                escaped += u"&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

DbusNotifications::DbusNotifications(BusConnector connectBus, NotificationSender sender)
    : m_connectBus(std::move(connectBus)), m_sender(std::move(sender)) {}

QDBusConnection& DbusNotifications::bus() {
    if (!m_bus) {
        m_bus = m_connectBus();
    }
    return *m_bus;
}

bool DbusNotifications::show(const QString& summary, const QString& body, NotificationPlace place) {
    if (!bus().isConnected()) {
        return false;
    }
    // A replacement of one still waiting takes its place as it is: new or replacing.
    if (place == NotificationPlace::ReplacesLast && m_waiting) {
        m_waiting->summary = summary;
        m_waiting->body = body;
    } else {
        m_waiting = Notification{summary, body, place};
    }
    if (!m_sending) {
        sendNext();
    }
    return true;
}

void DbusNotifications::sendNext() {
    m_sending = m_waiting.has_value();
    if (!m_sending) {
        return;
    }
    const Notification next = *std::exchange(m_waiting, std::nullopt);
    auto* question = new QDBusPendingCallWatcher(
        bus().asyncCall(serviceCall(QStringLiteral("GetCapabilities"))), &m_calls);
    QObject::connect(question, &QDBusPendingCallWatcher::finished, question,
                     [this, next](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const QDBusPendingReply<QStringList> capabilities = *answered;
                         // An error: no notification service runs, so none is shown.
                         if (capabilities.isError()) {
                             m_lastId = 0;
                             sendNext();
                         } else {
                             send(next, capabilities.value().contains(kBodyMarkup));
                         }
                     });
}

void DbusNotifications::send(const Notification& notification, bool bodyMarkup) {
    const QVariantMap hints{{QStringLiteral("desktop-entry"), m_sender.desktopEntry},
                            {QStringLiteral("category"), QStringLiteral("im.received")}};
    const uint replaced = notification.place == NotificationPlace::ReplacesLast ? m_lastId : 0;
    QDBusMessage notify = serviceCall(QStringLiteral("Notify"));
    notify << m_sender.appName << replaced << m_sender.icon << notification.summary
           << (bodyMarkup ? escapedForMarkup(notification.body) : notification.body)
           << QStringList() << hints << kServerDecidesTimeout;
    auto* shown = new QDBusPendingCallWatcher(bus().asyncCall(notify), &m_calls);
    QObject::connect(shown, &QDBusPendingCallWatcher::finished, shown,
                     [this](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const QDBusPendingReply<uint> id = *answered;
                         m_lastId = id.isError() ? 0 : id.value();
                         sendNext();
                     });
}

}  // namespace voxen

#include "platform/desktop/DbusNotifications.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace voxen {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = kService;
const QString kBodyMarkup = QStringLiteral("body-markup");
constexpr uint kNewNotification = 0;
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

bool DbusNotifications::show(const QString& summary, const QString& body) {
    if (!bus().isConnected()) {
        return false;
    }
    auto* question = new QDBusPendingCallWatcher(
        bus().asyncCall(serviceCall(QStringLiteral("GetCapabilities"))), &m_questions);
    QObject::connect(question, &QDBusPendingCallWatcher::finished, question,
                     [this, summary, body](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const QDBusPendingReply<QStringList> capabilities = *answered;
                         // An error: no notification service runs, so none is shown.
                         if (!capabilities.isError()) {
                             send(summary, body, capabilities.value().contains(kBodyMarkup));
                         }
                     });
    return true;
}

void DbusNotifications::send(const QString& summary, const QString& body, bool bodyMarkup) {
    const QVariantMap hints{{QStringLiteral("desktop-entry"), m_sender.desktopEntry},
                            {QStringLiteral("category"), QStringLiteral("im.received")}};
    QDBusMessage notify = serviceCall(QStringLiteral("Notify"));
    notify << m_sender.appName << kNewNotification << m_sender.icon << summary
           << (bodyMarkup ? escapedForMarkup(body) : body) << QStringList() << hints
           << kServerDecidesTimeout;
    // The notification's number in the reply is of no use here.
    bus().send(notify);
}

}  // namespace voxen

#pragma once

#include "platform/discovery/ServiceBrowser.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace voxen {

// An instance as the daemon's service browser names it.
struct BrowsedInstance {
    int interface = -1;
    int protocol = -1;
    QString name;
    QString type;
    QString domain;
};

// The daemon's service resolvers of one browser, one an instance, each kept while its instance
// is there: the daemon reports the instance resolved again when one of its records changes, a
// new TXT record above all.
class AvahiServiceResolvers final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AvahiServiceResolvers() override;

    // Resolves the instance to its IPv4 address, port and TXT record under the id; every call
    // uses the bus of the first.
    void resolve(QDBusConnection& bus, const BrowsedInstance& instance, const QString& id);
    // Nothing more is told of the instance.
    void free(const QString& id);
    void freeAll();
    // Forgets every resolver without a word to the daemon, which has gone and they with it.
    void forgetAll();

Q_SIGNALS:
    void resolved(const voxen::FoundService& service);
    // The instance cannot be resolved, or no longer; its resolver is freed.
    void failed(const QString& id);

private Q_SLOTS:
    void onSignal(const QDBusMessage& message);

private:
    struct Resolver {
        quint64 request = 0;  // tells the answer to this resolve() from one before
        QString path;         // empty until the daemon's answer
    };

    void claim(const QString& id, quint64 request, const QDBusMessage& reply);
    void deliver(const QString& id, const QDBusMessage& message);
    void freePath(const QString& path);

    std::optional<QDBusConnection> m_bus;
    quint64 m_requests = 0;
    int m_preparing = 0;  // resolvers whose path is still to come
    std::map<QString, Resolver> m_byId;
    std::map<QString, QString> m_idAt;  // by path
    // Signals of a path not yet claimed, should one overtake the answer that tells the path; they
    // wait here for as long as a path is still to come.
    std::map<QString, std::vector<QDBusMessage>> m_early;
};

}  // namespace voxen

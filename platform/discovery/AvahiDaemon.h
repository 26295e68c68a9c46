#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDBusServiceWatcher;

namespace voxen {

// Follows the Avahi daemon on the system bus: whether it serves, and when it goes and comes back.
// Nothing here waits for the bus or the daemon; what is found comes as signals from the event
// loop.
class AvahiDaemon final : public QObject {
    Q_OBJECT
public:
    using BusConnector = std::function<QDBusConnection()>;
    static QDBusConnection systemBus();

    explicit AvahiDaemon(BusConnector connectBus, QObject* parent = nullptr);
    ~AvahiDaemon() override;

    // Starts following the daemon; once started, a no-op. The bus is reached from the event loop,
    // so that the connection's thread and handshake are not paid for on the caller's way.
    void watch();
    // Entries may be added and browsers made.
    bool isServing() const { return m_serving; }
    // Connected once watch() has reached the bus; calls are to be made only while serving.
    QDBusConnection& bus();

Q_SIGNALS:
    void serving();
    // The daemon establishes its host name again (after a collision of it, or a change):
    // what was added is to be taken back and added again once it serves.
    void interrupted();
    // The daemon has left the bus, and with it everything that was made on it.
    void gone();
    // Raised once, at the first look: no system bus, or no daemon on it or to be started by it.
    void absent(const QString& reason);

private Q_SLOTS:
    void onServerStateChanged(int state, const QString& error);
    void onOwnerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    void connectToBus();
    void askState();
    void enterState(int state);

    BusConnector m_connectBus;
    std::optional<QDBusConnection> m_bus;
    std::unique_ptr<QDBusServiceWatcher> m_owner;
    bool m_watching = false;
    bool m_firstLookDone = false;  // absent is told of the first look only
    bool m_serving = false;
    // Counts the daemon's comings and goings, so that a late answer of one gone is passed over.
    quint64 m_round = 0;
};

}  // namespace voxen

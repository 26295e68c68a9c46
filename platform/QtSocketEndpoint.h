#pragma once

#include "platform/EventQueue.h"
#include "platform/QtSocketHub.h"
#include "platform/ResetProbe.h"
#include "platform/SocketEndpoint.h"

#include <QAbstractSocket>
#include <QObject>
#include <QVariant>

#include <memory>

class QTcpServer;

namespace voxen {

class QtSocketEndpoint : public SocketEndpoint, private EventSink {
    Q_OBJECT
public:
    explicit QtSocketEndpoint(std::shared_ptr<QtSocketHub> hub);
    ~QtSocketEndpoint() override;

    void setLocalPort(qint64 port) override { m_localPort = port; }
    qint64 localPort() const override { return m_localPort; }
    bool listen() override;
    bool accept(RequestId request) override;

    void setRemoteHost(const QString& host) override { m_remoteHost = host; }
    QString remoteHost() const override { return m_remoteHost; }
    void setRemotePort(qint64 port) override { m_remotePort = port; }
    qint64 remotePort() const override { return m_remotePort; }
    void connectToRemote() override;

    QString localIP() const override;
    SocketState state() const override { return m_state; }

    bool sendData(QByteArrayView bytes) override;
    QByteArray getData() override;
    void close() override;

    void setReadBufferCap(qint64 bytes) override;
    void setWriteBacklogCap(qint64 bytes) override { m_writeBacklogCap = bytes; }

    // Outgoing connections leave from this IPv4 address, such as one of several loopback
    // addresses; empty, as at first: the system chooses.
    void setLocalAddress(const QString& address) { m_localAddress = address; }

    // The connection's socket option, for checks; an invalid QVariant without a connection.
    QVariant socketOption(QAbstractSocket::SocketOption option) const;

private:
    void deliverEvent(const EndpointEvent& event) override;
    void post(EndpointEvent::Kind kind, int number = 0, const QString& description = {});

    void adopt(QAbstractSocket* socket);
    void release();
    void onConnected();
    void onReadyRead();
    void readAvailable(void (EventQueue::*deliver)(EndpointEvent));
    void resumeReading();
    void announceArrival(void (EventQueue::*deliver)(EndpointEvent));
    void onSocketError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void endWithClose();
    void endWithError(int number, const QString& description);
    void enterConnected();
    friend class QtSocketHub;
    void flushOutbox();

    std::shared_ptr<QtSocketHub> m_hub;
    QTcpServer* m_server = nullptr;
    QAbstractSocket* m_socket = nullptr;
    ResetProbe m_resetProbe;
    SocketState m_state = SocketState::Closed;
    qint64 m_localPort = 0;
    QString m_remoteHost;
    QString m_localAddress;
    qint64 m_remotePort = 0;
    qint64 m_readBufferCap = 0;
    qint64 m_writeBacklogCap = kDefaultWriteBacklogCap;
    bool m_arrivalPosted = false;
    bool m_readPaused = false;  // the inbox is at the read cap
    QByteArray m_inbox;         // received, not yet taken by getData()
    QByteArray m_outbox;        // sent, not yet handed to the kernel
};

class QtSocketEndpointFactory : public SocketEndpointFactory {
public:
    QtSocketEndpointFactory();

    std::unique_ptr<SocketEndpoint> createEndpoint() override;

    // Closed connections still sending their last bytes.
    int lingeringSocketCount() const { return m_hub->lingeringCount(); }

private:
    std::shared_ptr<QtSocketHub> m_hub;
};

}  // namespace voxen

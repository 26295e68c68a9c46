#pragma once

#include "platform/QtSocketHub.h"
#include "platform/QueuedSocketEndpoint.h"
#include "platform/ResetProbe.h"
#include "platform/SocketEndpoint.h"

#include <QAbstractSocket>
#include <QObject>
#include <QVariant>

#include <memory>

class QTcpServer;

namespace voxen {

class QtSocketEndpoint : public QueuedSocketEndpoint {
    Q_OBJECT
public:
    explicit QtSocketEndpoint(std::shared_ptr<QtSocketHub> hub);
    ~QtSocketEndpoint() override;

    bool listen() override;
    bool accept(RequestId request) override;
    void connectToRemote() override;
    QString localIP() const override;

    bool sendData(QByteArrayView bytes) override;
    QByteArray getData() override;
    void close() override;

    void setReadBufferCap(qint64 bytes) override;

    // Outgoing connections leave from this IPv4 address, such as one of several loopback
    // addresses; empty, as at first: the system chooses.
    void setLocalAddress(const QString& address) { m_localAddress = address; }

    // The connection's socket option, for checks; an invalid QVariant without a connection.
    QVariant socketOption(QAbstractSocket::SocketOption option) const;

private:
    qint64 pendingBytes() const override { return m_inbox.size(); }
    void offerRequest(RequestId request) override;

    void adopt(QAbstractSocket* socket);
    void release();
    void onConnected();
    void onReadyRead();
    void readAvailable(Delivery deliver);
    void resumeReading();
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
    QString m_localAddress;
    qint64 m_readBufferCap = 0;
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

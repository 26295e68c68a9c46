#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace voxen::testing {

// A stand-in server on 127.0.0.1 that sends exactly the bytes a test scripts, for what a real
// server never sends: a frame cut off by its close, megabytes without a line break, a burst far
// beyond any relay. It serves the newest connection only.
class ScriptedServer final : public QObject {
public:
    ScriptedServer();
    ~ScriptedServer() override;

    // On a port of four digits, the longest the connect command takes; false when none is free.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    QString connectLine(const QString& handleName) const;

    bool hasPeer() const { return m_peer != nullptr; }
    // Connections taken so far.
    int connections() const { return m_connections; }
    // What the newest connection sent.
    const QByteArray& received() const { return m_received; }

    // Queued; goes out while events run.
    void send(QByteArrayView bytes);
    bool allSent() const;
    // An orderly close once everything queued has gone out.
    void closeAfterSending();
    // An abortive close: the client sees a reset, and what is still queued is lost.
    void reset();

private:
    void take();

    QTcpServer m_server;
    QTcpSocket* m_peer = nullptr;
    QByteArray m_received;
    int m_connections = 0;
};

}  // namespace voxen::testing

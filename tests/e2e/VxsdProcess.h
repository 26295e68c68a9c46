#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <memory>

namespace voxen::testing {

// A Vxsd process in a directory of its own, started with a given "Vxs.ini".
class VxsdProcess {
public:
    explicit VxsdProcess(const QByteArray& ini);
    ~VxsdProcess();

    // Starts it and reads its first line; false when it did not come within the bound.
    bool start();
    quint16 port() const { return m_port; }
    QString firstLine() const { return m_firstLine; }
    QString directory() const { return m_dir.path(); }

    // Waits for a line on standard output containing the text.
    bool waitForOutput(const QString& text, int timeoutMs = 5000);
    QString output() const { return m_output; }

    void terminate();
    // The exit status once it has ended, -1 if it does not end within the bound.
    int waitForExit(int timeoutMs = 5000);
    QByteArray standardError() { return m_process.readAllStandardError(); }

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    QString m_firstLine;
    quint16 m_port = 0;
};

// A raw TCP client on loopback, speaking bytes.
class RawClient {
public:
    bool connectTo(quint16 port, int timeoutMs = 3000);
    void send(const QByteArray& bytes);
    // Reads until the received bytes contain `needle`, bounded; true when they do.
    bool waitFor(const QByteArray& needle, int timeoutMs = 5000);
    // Reads until the peer closes, bounded.
    bool waitForDisconnect(int timeoutMs = 5000);
    QByteArray received() const { return m_received; }
    // What was received with every time stamp replaced by "HH:MM ".
    QByteArray receivedWithoutStamps() const;
    void clear() { m_received.clear(); }
    QTcpSocket& socket() { return m_socket; }

private:
    QTcpSocket m_socket;
    QByteArray m_received;
};

}  // namespace voxen::testing

#include "tests/client_fault/ScriptedServer.h"

#include <QTcpSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace voxen::testing {

namespace {
constexpr int kAttempts = 40;
}  // namespace

ScriptedServer::ScriptedServer() {
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedServer::take);
}

ScriptedServer::~ScriptedServer() {
    delete m_peer;
}

// Spread over the four-digit range by process, so tests running side by side rarely meet.
bool ScriptedServer::listen() {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int port = 3000 + (::getpid() * 13 + attempt * 197) % 6000;
        if (m_server.listen(QHostAddress::LocalHost, static_cast<quint16>(port))) {
            return true;
        }
    }
    return false;
}

QString ScriptedServer::connectLine(const QString& handleName) const {
    return u"127.0.0.1:" + QString::number(port()) + u':' + handleName;
}

void ScriptedServer::take() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        delete m_peer;
        m_peer = socket;
        m_peer->setParent(nullptr);
        m_received.clear();
        ++m_connections;
        connect(m_peer, &QTcpSocket::readyRead, this, [this] { m_received += m_peer->readAll(); });
    }
}

void ScriptedServer::send(QByteArrayView bytes) {
    if (m_peer != nullptr) {
        m_peer->write(bytes.data(), bytes.size());
    }
}

bool ScriptedServer::allSent() const {
    return m_peer == nullptr || m_peer->bytesToWrite() == 0;
}

void ScriptedServer::closeAfterSending() {
    if (m_peer != nullptr) {
        m_peer->disconnectFromHost();
    }
}

void ScriptedServer::reset() {
    if (m_peer == nullptr) {
        return;
    }
    const linger abortive{1, 0};
    ::setsockopt(static_cast<int>(m_peer->socketDescriptor()), SOL_SOCKET, SO_LINGER, &abortive,
                 sizeof abortive);
    m_peer->abort();
}

}  // namespace voxen::testing

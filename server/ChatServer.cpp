#include "server/ChatServer.h"

namespace voxen {

ChatServer::ChatServer(SocketEndpointFactory& endpoints)
    : m_listener(endpoints.createEndpoint()) {}

QString ChatServer::localIP() const { return m_listener->localIP(); }

bool ChatServer::startListening(qint64 port, int strMax) {
    m_listener->setLocalPort(0);
    m_loadedSlotCount = 0;
    m_listener->setLocalPort(port);
    m_strMax = strMax;
    return m_listener->listen();
}

}  // namespace voxen

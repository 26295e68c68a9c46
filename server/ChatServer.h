#pragma once

#include "platform/SocketEndpoint.h"

#include <QString>

#include <memory>

namespace voxen {

// The server's network side: the listening endpoint, element 0 of the endpoint array.
class ChatServer {
public:
    explicit ChatServer(SocketEndpointFactory& endpoints);

    // The host's own IPv4 address as the listening endpoint reports it.
    QString localIP() const;

    // Listens on port with the given message length limit; false when the endpoint cannot.
    bool startListening(qint64 port, int strMax);

    SocketEndpoint& listener() { return *m_listener; }
    int strMax() const { return m_strMax; }
    int loadedSlotCount() const { return m_loadedSlotCount; }

private:
    std::unique_ptr<SocketEndpoint> m_listener;
    int m_strMax = 0;
    int m_loadedSlotCount = 0;
};

}  // namespace voxen

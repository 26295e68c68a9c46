#pragma once

#include "platform/EventQueue.h"
#include "platform/SocketEndpoint.h"

#include <QHash>
#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class QAbstractSocket;

namespace voxen {

class QtSocketEndpoint;

// What the endpoints of one factory share: the event queue, the connection requests waiting for
// accept(), and the closed sockets still sending their last bytes.
class QtSocketHub : public QObject {
public:
    QtSocketHub();
    ~QtSocketHub() override;

    const std::shared_ptr<EventQueue>& events() const { return m_events; }

    RequestId addRequest(QAbstractSocket* socket, const QObject* listener);
    QAbstractSocket* takeRequest(RequestId request);
    void refuseRequest(RequestId request);
    void refuseRequestsOf(const QObject* listener);

    // Lets the socket send what is queued, then deletes it; aborts it after kLingerMs.
    void linger(QAbstractSocket* socket);
    int lingeringCount() const;

    // The endpoint's queued bytes go out once the running handlers are done, together with
    // everything else queued for it meanwhile.
    void scheduleFlush(QtSocketEndpoint* endpoint);
    void cancelFlush(QtSocketEndpoint* endpoint);

    static constexpr int kLingerMs = 2000;

private:
    struct Request {
        QAbstractSocket* socket;
        const QObject* listener;
    };

    std::shared_ptr<EventQueue> m_events;
    QHash<RequestId, Request> m_requests;
    RequestId m_nextRequest = 1;
    QObject m_lingering;
    void flushAll();

    std::vector<QtSocketEndpoint*> m_flushes;
    QTimer m_flushFallback;
};

}  // namespace voxen

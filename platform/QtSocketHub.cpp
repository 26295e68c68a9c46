#include "platform/QtSocketHub.h"

#include "platform/QtSocketEndpoint.h"

#include <QAbstractEventDispatcher>
#include <QAbstractSocket>

#include <utility>

namespace voxen {

QtSocketHub::QtSocketHub() : m_events(std::make_shared<EventQueue>()) {
    // The event loop is about to wait once it has handled every ready socket, so each pass
    // sends what all of them queued together. Loops that never wait get the timer.
    if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &QtSocketHub::flushAll);
    }
    m_flushFallback.setSingleShot(true);
    m_flushFallback.setInterval(0);
    connect(&m_flushFallback, &QTimer::timeout, this, &QtSocketHub::flushAll);
}

QtSocketHub::~QtSocketHub() = default;

RequestId QtSocketHub::addRequest(QAbstractSocket* socket, const QObject* listener) {
    const RequestId id = m_nextRequest++;
    socket->setParent(this);
    m_requests.insert(id, Request{socket, listener});
    return id;
}

QAbstractSocket* QtSocketHub::takeRequest(RequestId request) {
    const auto found = m_requests.constFind(request);
    if (found == m_requests.cend()) {
        return nullptr;
    }
    QAbstractSocket* socket = found->socket;
    m_requests.erase(found);
    return socket;
}

void QtSocketHub::refuseRequest(RequestId request) {
    if (QAbstractSocket* socket = takeRequest(request)) {
        socket->abort();
        socket->deleteLater();
    }
}

void QtSocketHub::refuseRequestsOf(const QObject* listener) {
    for (auto it = m_requests.begin(); it != m_requests.end();) {
        if (it->listener == listener) {
            it->socket->abort();
            it->socket->deleteLater();
            it = m_requests.erase(it);
        } else {
            ++it;
        }
    }
}

void QtSocketHub::linger(QAbstractSocket* socket) {
    if (socket->state() != QAbstractSocket::ConnectedState) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    socket->setParent(&m_lingering);
    QObject::connect(socket, &QAbstractSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kLingerMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    socket->disconnectFromHost();
}

void QtSocketHub::scheduleFlush(QtSocketEndpoint* endpoint) {
    m_flushes.push_back(endpoint);
    if (!m_flushFallback.isActive()) {
        m_flushFallback.start();
    }
}

void QtSocketHub::flushAll() {
    m_flushFallback.stop();
    const std::vector<QtSocketEndpoint*> due = std::exchange(m_flushes, {});
    for (QtSocketEndpoint* endpoint : due) {
        endpoint->flushOutbox();
    }
}

void QtSocketHub::cancelFlush(QtSocketEndpoint* endpoint) {
    std::erase(m_flushes, endpoint);
}

int QtSocketHub::lingeringCount() const {
    return static_cast<int>(m_lingering.children().size());
}

}  // namespace voxen

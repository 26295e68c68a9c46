#include "platform/EventQueue.h"

#include <QMetaObject>

#include <algorithm>

namespace voxen {

void EventQueue::post(EndpointEvent event) {
    m_queue.push_back(std::move(event));
    if (!m_drainScheduled) {
        m_drainScheduled = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_drainScheduled = false;
                drain();
            },
            Qt::QueuedConnection);
    }
}

void EventQueue::raise(EndpointEvent event) {
    m_queue.push_back(std::move(event));
    drain();
}

void EventQueue::drain() {
    if (m_delivering) {
        return;
    }
    const std::shared_ptr<EventQueue> keepAlive = shared_from_this();
    m_delivering = true;
    while (!m_queue.empty()) {
        const EndpointEvent event = std::move(m_queue.front());
        m_queue.pop_front();
        event.sink->deliverEvent(event);
    }
    m_delivering = false;
}

void EventQueue::forget(const EventSink* sink) {
    std::erase_if(m_queue, [sink](const EndpointEvent& event) { return event.sink == sink; });
}

}  // namespace voxen

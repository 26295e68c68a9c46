#include "tests/support/EventPump.h"

#include <poll.h>

#include <algorithm>

namespace voxen::testing {

void EventPump::add(Pollable* item) {
    m_items.push_back(item);
}

void EventPump::remove(Pollable* item) {
    std::replace(m_items.begin(), m_items.end(), item, static_cast<Pollable*>(nullptr));
}

void EventPump::setTicker(int intervalMs, std::function<void()> tick) {
    m_tickIntervalMs = intervalMs;
    m_tick = std::move(tick);
    m_lastTick = Clock::now();
}

bool EventPump::runUntil(const std::function<bool()>& done, int limitMs) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            return done();
        }
        int timeout = static_cast<int>(std::min<long long>(left, 50));
        if (m_tick) {
            timeout = std::min(timeout, m_tickIntervalMs);
        }
        pollOnce(timeout);
        tickIfDue();
    }
    return true;
}

void EventPump::runFor(int milliseconds) {
    runUntil([] { return false; }, milliseconds);
}

void EventPump::pollOnce(int timeoutMs) {
    std::erase(m_items, nullptr);
    std::vector<pollfd> fds;
    std::vector<Pollable*> watched;
    for (Pollable* item : m_items) {
        const short events = item->pollEvents();
        if (events != 0 && item->pollFd() >= 0) {
            fds.push_back(pollfd{item->pollFd(), events, 0});
            watched.push_back(item);
        }
    }
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) {
        return;
    }
    for (size_t i = 0; i < fds.size(); ++i) {
        // A handler may have removed a later item; only the ones still watched are told.
        if (fds[i].revents != 0 &&
            std::find(m_items.begin(), m_items.end(), watched[i]) != m_items.end()) {
            watched[i]->onPollReady(fds[i].revents);
        }
    }
}

void EventPump::tickIfDue() {
    if (m_tick && millisecondsSince(m_lastTick) >= m_tickIntervalMs) {
        m_lastTick = Clock::now();
        m_tick();
    }
}

}  // namespace voxen::testing

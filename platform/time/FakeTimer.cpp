#include "platform/time/FakeTimer.h"

namespace voxen {

bool FakeTimer::fire() {
    if (!m_active) {
        return false;
    }
    Q_EMIT timeout();
    return true;
}

std::unique_ptr<Timer> FakeTimerFactory::createTimer() {
    auto timer = std::make_unique<FakeTimer>();
    m_timers.emplace_back(timer.get());
    return timer;
}

std::vector<FakeTimer*> FakeTimerFactory::timers() const {
    std::vector<FakeTimer*> alive;
    alive.reserve(m_timers.size());
    for (const auto& timer : m_timers) {
        if (timer != nullptr) {
            alive.push_back(timer.data());
        }
    }
    return alive;
}

}  // namespace voxen

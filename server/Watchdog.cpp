#include "server/Watchdog.h"

#include "platform/time/Timer.h"

namespace voxen {

Watchdog::Watchdog(Timer& timer, std::function<void()> sweep)
    : m_timer(timer), m_sweep(std::move(sweep)) {
    QObject::connect(&m_timer, &Timer::timeout, [this] { tick(); });
}

void Watchdog::arm(int connectionMs, int observeMinutes, bool observeFlag) {
    m_timer.stop();
    m_counter = observeMinutes;
    m_observe = observeMinutes;
    m_timer.setInterval(connectionMs);
    m_timer.start();
    m_observeFlag = observeFlag;
}

void Watchdog::tick() {
    if (m_counter == m_observe) {
        m_sweep();
        m_counter = 0;
    }
    if (m_observeFlag) {
        m_timer.setInterval(kMinuteMs);
        ++m_counter;
    } else {
        m_timer.stop();
    }
}

}  // namespace voxen

#pragma once

#include <functional>

namespace voxen {

class Timer;

// The one watchdog timer: a sweep `Connection` ms after every connection request, then, with
// the observe flag set, every `Observe` minutes counted by one-minute ticks.
class Watchdog {
public:
    static constexpr int kMinuteMs = 60000;

    Watchdog(Timer& timer, std::function<void()> sweep);

    void arm(int connectionMs, int observeMinutes, bool observeFlag);

    int counter() const { return m_counter; }

private:
    void tick();

    Timer& m_timer;
    std::function<void()> m_sweep;
    int m_counter = 0;
    int m_observe = 0;
    bool m_observeFlag = false;
};

}  // namespace voxen

#pragma once

#include "platform/time/Timer.h"

#include <QPointer>

#include <vector>

namespace voxen {

// A timer that fires only when the test says so.
class FakeTimer final : public Timer {
    Q_OBJECT
public:
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }

    // Raises timeout when the timer is running; false when it is stopped.
    bool fire();

private:
    int m_interval = 0;
    bool m_active = false;
};

class FakeTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override;

    // Every timer created so far that still exists, in creation order.
    std::vector<FakeTimer*> timers() const;

private:
    std::vector<QPointer<FakeTimer>> m_timers;
};

}  // namespace voxen

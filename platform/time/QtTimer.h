#pragma once

#include "platform/time/Timer.h"

#include <QTimer>

namespace voxen {

class QtTimer final : public Timer {
    Q_OBJECT
public:
    QtTimer();

    void setInterval(int milliseconds) override { m_timer.setInterval(milliseconds); }
    int interval() const override { return m_timer.interval(); }
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> createTimer() override { return std::make_unique<QtTimer>(); }
};

}  // namespace voxen

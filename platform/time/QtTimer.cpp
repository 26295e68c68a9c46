#include "platform/time/QtTimer.h"

namespace voxen {

QtTimer::QtTimer() {
    // Watchdog intervals are long; a coarse timer would only drift by a few percent.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::timeout);
}

}  // namespace voxen

#pragma once

#include "platform/time/Clock.h"

#include <QDateTime>

namespace voxen {

// A clock that shows what the test sets.
class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start) : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void set(QDateTime now) { m_now = std::move(now); }
    void advanceMinutes(int minutes) { m_now = m_now.addSecs(minutes * 60); }

private:
    QDateTime m_now;
};

}  // namespace voxen

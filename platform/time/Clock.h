#pragma once

#include <QDateTime>

#include <ctime>

namespace voxen {

// The local wall clock, to the second; injectable so that time stamps and daily file names can
// be tested.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    // Converting to local time costs more than a whole relay, so it is done once a second.
    QDateTime now() const override {
        const std::time_t second = std::time(nullptr);
        if (second != m_second) {
            m_second = second;
            m_now = QDateTime::fromSecsSinceEpoch(second);
        }
        return m_now;
    }

private:
    mutable std::time_t m_second = 0;
    mutable QDateTime m_now;
};

}  // namespace voxen

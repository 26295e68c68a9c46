#pragma once

#include <QDateTime>

namespace voxen {

// The local wall clock, injectable so that time stamps and daily file names can be tested.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

}  // namespace voxen

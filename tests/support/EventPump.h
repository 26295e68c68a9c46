#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace voxen::testing {

using Clock = std::chrono::steady_clock;

// Milliseconds since `from`, for bounds and figures.
inline double millisecondsSince(Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

// Something the pump watches: a descriptor and what to do when it is ready.
class Pollable {
public:
    virtual int pollFd() const = 0;
    // 0: not watched this round.
    virtual short pollEvents() const = 0;
    virtual void onPollReady(short revents) = 0;

protected:
    ~Pollable() = default;
};

// One thread drives the server's output and every client, so a test never blocks on one socket
// while another fills up.
class EventPump {
public:
    void add(Pollable* item);
    // Safe from inside a handler.
    void remove(Pollable* item);

    // Called about every intervalMs while pumping, e.g. to sample the server's memory.
    void setTicker(int intervalMs, std::function<void()> tick);

    // Pumps until done() holds or limitMs passes; true when done() held.
    bool runUntil(const std::function<bool()>& done, int limitMs);
    void runFor(int milliseconds);

private:
    void pollOnce(int timeoutMs);
    void tickIfDue();

    std::vector<Pollable*> m_items;
    std::function<void()> m_tick;
    int m_tickIntervalMs = 0;
    Clock::time_point m_lastTick;
};

}  // namespace voxen::testing

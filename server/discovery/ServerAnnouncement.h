#pragma once

#include "platform/discovery/ServiceAnnouncer.h"
#include "platform/time/Timer.h"
#include "protocol/LanService.h"

#include <memory>

namespace voxen {

// Keeps the server's service on the local network in step with its occupancy: published once it
// listens, users= brought up to date at most once a second, taken off when the server ends.
class ServerAnnouncement {
public:
    static constexpr int kUpdateIntervalMs = 1000;

    // quietTimer measures the second after each update.
    ServerAnnouncement(ServiceAnnouncer& announcer, std::unique_ptr<Timer> quietTimer);
    // Withdraws what is still announced.
    ~ServerAnnouncement();
    ServerAnnouncement(const ServerAnnouncement&) = delete;
    ServerAnnouncement& operator=(const ServerAnnouncement&) = delete;

    void announce(quint16 port, const lan::ServerOccupancy& occupancy);
    // A change within a second of the last update waits for the end of that second, so a burst
    // of arrivals costs one update; a count back where it was costs none.
    void setUsers(int users);
    void withdraw();

private:
    void update();
    void onQuietEnd();

    ServiceAnnouncer& m_announcer;
    std::unique_ptr<Timer> m_quietTimer;
    bool m_announced = false;
    ServiceAnnouncement m_service;
    // What the service's TXT record tells, and the count it is to catch up with.
    lan::ServerOccupancy m_published;
    int m_users = 0;
};

}  // namespace voxen

#pragma once

#include "platform/discovery/ServiceAnnouncer.h"

#include <optional>

namespace voxen {

// An announcer without a daemon: it records what it is asked, and the test plays the daemon's
// answers with raiseEstablished and raiseUnavailable.
class FakeServiceAnnouncer final : public ServiceAnnouncer {
    Q_OBJECT
public:
    using ServiceAnnouncer::ServiceAnnouncer;

    void announce(const ServiceAnnouncement& announcement) override;
    void withdraw() override;

    // --- The test's side ---

    // The last announce(), kept across withdraw().
    const std::optional<ServiceAnnouncement>& lastAnnouncement() const { return m_last; }
    int announceCount() const { return m_announceCount; }
    int withdrawCount() const { return m_withdrawCount; }
    // Announced and not withdrawn since.
    bool isAnnounced() const { return m_announced; }

    void raiseEstablished(const QString& name) { Q_EMIT established(name); }
    void raiseUnavailable(const QString& reason) { Q_EMIT unavailable(reason); }

private:
    std::optional<ServiceAnnouncement> m_last;
    int m_announceCount = 0;
    int m_withdrawCount = 0;
    bool m_announced = false;
};

}  // namespace voxen

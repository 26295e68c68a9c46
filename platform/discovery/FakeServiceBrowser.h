#pragma once

#include "platform/discovery/ServiceBrowser.h"

namespace voxen {

// A browser without a daemon: it records start and stop, and the test plays the network with
// find and lose, which raise events only while browsing, as the real browser does.
class FakeServiceBrowser final : public ServiceBrowser {
    Q_OBJECT
public:
    using ServiceBrowser::ServiceBrowser;

    void startBrowsing(const QString& type) override;
    void stopBrowsing() override;

    // --- The test's side ---

    bool isBrowsing() const { return m_browsing; }
    // The type of the last startBrowsing(), kept across stopBrowsing().
    const QString& browsingType() const { return m_type; }
    int startCount() const { return m_startCount; }
    int stopCount() const { return m_stopCount; }

    // Raises serviceFound or serviceLost; false, and nothing raised, when not browsing.
    bool find(const FoundService& service);
    bool lose(const QString& id);

private:
    QString m_type;
    bool m_browsing = false;
    int m_startCount = 0;
    int m_stopCount = 0;
};

}  // namespace voxen

#include "platform/discovery/FakeServiceBrowser.h"

namespace voxen {

void FakeServiceBrowser::startBrowsing(const QString& type) {
    m_type = type;
    m_browsing = true;
    ++m_startCount;
}

void FakeServiceBrowser::stopBrowsing() {
    m_browsing = false;
    ++m_stopCount;
}

bool FakeServiceBrowser::find(const FoundService& service) {
    if (!m_browsing) {
        return false;
    }
    Q_EMIT serviceFound(service);
    return true;
}

bool FakeServiceBrowser::lose(const QString& id) {
    if (!m_browsing) {
        return false;
    }
    Q_EMIT serviceLost(id);
    return true;
}

}  // namespace voxen

#include "platform/discovery/FakeServiceAnnouncer.h"

namespace voxen {

void FakeServiceAnnouncer::announce(const ServiceAnnouncement& announcement) {
    m_last = announcement;
    ++m_announceCount;
    m_announced = true;
}

void FakeServiceAnnouncer::withdraw() {
    ++m_withdrawCount;
    m_announced = false;
}

}  // namespace voxen

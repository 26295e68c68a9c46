#include "server/discovery/ServerAnnouncement.h"

#include "server/ServerTexts.h"

#include <QSysInfo>

namespace voxen {

namespace {

QString serviceInstanceName() {
    return server_texts::kServiceNamePrefix + QSysInfo::machineHostName();
}

}  // namespace

ServerAnnouncement::ServerAnnouncement(ServiceAnnouncer& announcer,
                                       std::unique_ptr<Timer> quietTimer)
    : m_announcer(announcer), m_quietTimer(std::move(quietTimer)) {
    m_quietTimer->setInterval(kUpdateIntervalMs);
    QObject::connect(m_quietTimer.get(), &Timer::timeout, [this] { onQuietEnd(); });
}

ServerAnnouncement::~ServerAnnouncement() {
    withdraw();
}

void ServerAnnouncement::announce(quint16 port, const lan::ServerOccupancy& occupancy) {
    m_announced = true;
    m_service = {lan::kServiceType.toString(), serviceInstanceName(), port, {}};
    m_published = occupancy;
    m_users = occupancy.users;
    update();
}

void ServerAnnouncement::setUsers(int users) {
    m_users = users;
    if (m_announced && !m_quietTimer->isActive() && users != m_published.users) {
        update();
    }
}

void ServerAnnouncement::withdraw() {
    if (!m_announced) {
        return;
    }
    m_announced = false;
    m_quietTimer->stop();
    m_announcer.withdraw();
}

void ServerAnnouncement::update() {
    m_published.users = m_users;
    m_service.txt = lan::serviceTxt(m_published);
    m_announcer.announce(m_service);
    m_quietTimer->start();
}

void ServerAnnouncement::onQuietEnd() {
    if (m_users != m_published.users) {
        update();
    } else {
        m_quietTimer->stop();
    }
}

}  // namespace voxen

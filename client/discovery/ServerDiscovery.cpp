#include "client/discovery/ServerDiscovery.h"

#include "client/ClientTexts.h"
#include "client/connection/ClientConnection.h"
#include "client/connection/ConnectCommand.h"
#include "client/discovery/DiscoveryTexts.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"
#include "client/surfaces/InputBoxes.h"
#include "platform/discovery/ServiceBrowser.h"
#include "protocol/LanService.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace voxen {

namespace texts = discovery_texts;
using namespace client_settings;

namespace {

// An empty Enter connects once a host and a port are stored; the host's default is the text the
// settings report for a missing key.
bool emptyEnterConnects(const ClientSettings& settings) {
    const QString host = settings.read(kRemoteHost);
    return !host.isEmpty() && host != client_texts::kNotSet &&
           connectablePort(settings.read(kPort)).has_value();
}

}  // namespace

ServerDiscovery::ServerDiscovery(ServiceBrowser& browser, const ClientConnection& connection,
                                 const ClientSettings& settings, Conversation& conversation,
                                 InputBoxes& boxes)
    : m_browser(browser),
      m_connection(connection),
      m_settings(settings),
      m_conversation(conversation),
      m_boxes(boxes) {
    connect(&m_browser, &ServiceBrowser::serviceFound, this, &ServerDiscovery::found);
    connect(&m_browser, &ServiceBrowser::serviceLost, this, &ServerDiscovery::lost);
}

void ServerDiscovery::start(bool inputOffered) {
    if (inputOffered) {
        m_offerOpen = false;
    }
    look();
}

void ServerDiscovery::look() {
    if (m_looking) {
        return;
    }
    m_looking = true;
    m_browser.startBrowsing(lan::kServiceType.toString());
}

void ServerDiscovery::stop() {
    if (!m_looking) {
        return;
    }
    m_looking = false;
    m_serverOf.clear();
    m_browser.stopBrowsing();
}

void ServerDiscovery::found(const FoundService& service) {
    if (!m_looking) {
        return;
    }
    const std::optional<lan::ServerOccupancy> occupancy = lan::readServiceTxt(service.txt);
    if (!occupancy) {
        return;
    }
    const QString server = service.address + u':' + QString::number(service.port);
    const QString before = m_serverOf.value(service.id);
    if (before == server) {
        return;
    }
    // A second interface to a server already told of.
    const bool told = isTold(server);
    m_serverOf.insert(service.id, server);
    if (!before.isEmpty()) {
        tellIfGone(before);
    }
    if (told) {
        return;
    }
    m_conversation.showNotice(
        texts::serverFound(server, service.name, occupancy->users, occupancy->max));
    offer(server);
}

void ServerDiscovery::lost(const QString& id) {
    if (!m_looking) {
        return;
    }
    const QString server = m_serverOf.take(id);
    if (!server.isEmpty()) {
        tellIfGone(server);
    }
}

bool ServerDiscovery::isTold(const QString& server) const {
    return std::find(m_serverOf.cbegin(), m_serverOf.cend(), server) != m_serverOf.cend();
}

void ServerDiscovery::tellIfGone(const QString& server) {
    if (!isTold(server)) {
        m_conversation.showNotice(texts::serverGone(server));
    }
}

void ServerDiscovery::offer(const QString& server) {
    if (!std::exchange(m_offerOpen, false) || !isInputFree() || emptyEnterConnects(m_settings)) {
        return;
    }
    m_boxes.setText(InputBox::OneLine, server);
    m_boxes.selectAll(InputBox::OneLine);
}

// Only an Enter that would run a connect command, in a box the user has left empty.
bool ServerDiscovery::isInputFree() const {
    return m_connection.isClosed() && m_boxes.boxInUse() == InputBox::OneLine &&
           m_boxes.text(InputBox::OneLine).isEmpty();
}

}  // namespace voxen

#include "client/core/ChatClient.h"

#include "client/ClientTexts.h"
#include "client/HelpPages.h"
#include "client/links/LinkOpener.h"
#include "client/startup/StartupNotices.h"
#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/TitleBar.h"
#include "client/title/OneLineLimit.h"
#include "platform/SocketEndpoint.h"
#include "platform/desktop/DesktopEdges.h"

namespace voxen {

namespace {

QString inDirectory(const QString& directory, QStringView name) {
    return directory + u'/' + name;
}

}  // namespace

ChatClient::ChatClient(const ClientPlatform& platform, const ClientSurfaces& surfaces)
    : m_endpoint(platform.endpoint),
      m_desktop(platform.desktop),
      m_boxes(surfaces.boxes),
      m_title(surfaces.title),
      m_settings(
          ProfileFile(inDirectory(platform.programDirectory, kClientSettingsFile), platform.files)),
      m_scheme(loadColourScheme(
          ProfileFile(inDirectory(platform.programDirectory, kColourFile), platform.files))),
      m_log(platform.clock, platform.programDirectory, platform.files),
      m_conversation(platform.view, m_log, m_scheme.colours, m_settings),
      m_connection(m_endpoint, m_settings, m_conversation, m_boxes, surfaces.list),
      m_discovery(platform.browser, m_connection, m_settings, m_conversation, m_boxes),
      m_fixedTarget(m_settings, m_boxes, *this, *this),
      m_logOpener(platform.programDirectory, m_desktop, surfaces.question),
      m_dispatcher(
          {m_settings,
           ProfileFile(inDirectory(platform.programDirectory, kColourFile), platform.files),
           m_boxes, surfaces.list, *this, m_conversation, m_connection, m_desktop, m_fixedTarget,
           m_history, m_logOpener, surfaces.question, [this] { emit exitRequested(); }}),
      m_keys(m_boxes, surfaces.list, platform.view, m_dispatcher, m_fixedTarget, m_history),
      m_listActions(m_connection.roster(), m_boxes, m_desktop) {
    // An empty view is no arrival to tell of.
    m_conversation.clear();
    m_arrivals = std::make_unique<ArrivalNotifier>(platform.view, m_conversation, m_desktop,
                                                   m_settings, platform.clock);
    // Parented to the view, which it listens to.
    new LinkOpener(platform.view, m_conversation.links(), m_desktop, m_conversation);
    connect(&m_connection, &ClientConnection::lengthLimitChanged, this,
            [this](int limit) { emit typingLimitChanged(oneLineInputLimit(limit)); });
    connect(&m_connection, &ClientConnection::titleRequested, this,
            [this](FreeTitle title) { applyTitle(m_titleRules.showFree(title)); });
    // Servers are looked for while the client is not connected.
    connect(&m_endpoint, &SocketEndpoint::connected, &m_discovery, &ServerDiscovery::stop);
    connect(&m_connection, &ClientConnection::ended, &m_discovery, &ServerDiscovery::look);
}

ChatClient::~ChatClient() = default;

void ChatClient::start() {
    const std::optional<QString> offered =
        showStartupNotices(m_conversation, m_scheme.number, m_desktop.clipboardText(), m_settings);
    m_conversation.setHideTime(m_settings.read(client_settings::kTimeshow) != 0);
    // A line break in the offer moves it to the multi-line box.
    if (offered) {
        m_boxes.setText(InputBox::OneLine, *offered);
        m_boxes.selectAll(m_boxes.boxInUse());
    }
    if (m_endpoint.state() != SocketState::Closed) {
        m_endpoint.close();
    }
    m_title.setTitle(m_titleRules.shown());
    m_discovery.start(offered.has_value());
}

void ChatClient::close() {
    m_fixedTarget.clear();
    m_endpoint.close();
    m_endpoint.setLocalPort(0);
    m_desktop.closeHelp();
    m_discovery.stop();
}

void ChatClient::showHelp() {
    m_desktop.showHelp(help_pages::kContents);
    m_desktop.showHelp(help_pages::kWindowAndKeys);
}

TitleFacts ChatClient::titleFacts() const {
    return {m_connection.isClosed(), m_settings.isOn(client_settings::kHint), m_fixedTarget.slot(),
            m_boxes.text(InputBox::MultiLine).size(), m_connection.lengthLimit()};
}

void ChatClient::applyTitle(const std::optional<QString>& title) {
    if (title) {
        m_title.setTitle(*title);
    }
}

void ChatClient::showHint(QStringView hint) {
    applyTitle(m_titleRules.showHint(titleFacts(), hint));
}

void ChatClient::multiLineChanged() {
    applyTitle(m_titleRules.multiLineChanged(titleFacts()));
}

void ChatClient::showTitleStatus() {
    applyTitle(m_titleRules.showStatus(titleFacts()));
}

void ChatClient::listRowChosen(int slot) {
    m_listActions.insertPrefix(slot);
}

std::optional<QString> ChatClient::listRowPressed(int slot, bool shiftLeftAlone) {
    return m_listActions.pressed(slot, shiftLeftAlone);
}

ListFollowing ChatClient::listFollowing(MainWindowState state) const {
    const bool wanted = m_settings.read(client_settings::kListVisible) == 0;
    return followMainWindow(state, wanted, m_connection.isClosed());
}

}  // namespace voxen

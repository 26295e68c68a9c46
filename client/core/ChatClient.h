#pragma once

#include "client/connection/ClientConnection.h"
#include "client/discovery/ServerDiscovery.h"
#include "client/input/EnterDispatcher.h"
#include "client/input/InputHistory.h"
#include "client/input/InputKeys.h"
#include "client/links/LogOpener.h"
#include "client/log/DailyLog.h"
#include "client/participants/ParticipantListActions.h"
#include "client/render/ArrivalNotifier.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"
#include "client/settings/ColourScheme.h"
#include "client/surfaces/TitleStatus.h"
#include "client/targeting/FixedTargeting.h"
#include "client/targeting/TargetingPorts.h"
#include "client/title/TitleRules.h"
#include "platform/files/FileStore.h"

#include <QObject>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace voxen {

class Clock;
class DesktopEdges;
class InputBoxes;
class ListWindowSurface;
class RichTextView;
class ServiceBrowser;
class SocketEndpoint;
class TitleBar;
class YesNoQuestion;

// What the client runs over: the platform's parts and the program directory, whose settings
// files and daily logs go through files.
struct ClientPlatform {
    SocketEndpoint& endpoint;
    DesktopEdges& desktop;
    const Clock& clock;
    RichTextView& view;
    ServiceBrowser& browser;  // the servers of the local network
    QString programDirectory;
    FileStore& files = diskFiles();
};

// What the window shows of the client besides the conversation view.
struct ClientSurfaces {
    InputBoxes& boxes;
    ListWindowSurface& list;
    TitleBar& title;
    YesNoQuestion& question;
};

// The chat client without its window: the conversation, the connection, the roster, the
// targeting, the commands and keys of the input line, the title, the daily log, the arrival
// notices and the servers found on the local network. The window wires its widgets' events here
// and shows what the signals and the surfaces ask for.
class ChatClient final : public QObject, private TitleStatus, private TargetingPorts {
    Q_OBJECT
public:
    ChatClient(const ClientPlatform& platform, const ClientSurfaces& surfaces);
    ~ChatClient() override;

    // The start-up: the banner, the stored settings, the clipboard's offer of a connect command
    // in the one-line box, the connect prompt as title, and the look for servers.
    void start();
    // The program's end: the fixed target is forgotten, the connection closed, the help closed,
    // the look for servers ended.
    void close();

    const ClientSettings& settings() const { return m_settings; }
    int colourSchemeNumber() const { return m_scheme.number; }
    const ColourScheme& colours() const { return m_scheme.colours; }

    Conversation& conversation() { return m_conversation; }
    ClientConnection& connection() { return m_connection; }
    const ClientConnection& connection() const { return m_connection; }
    InputKeys& keys() { return m_keys; }
    EnterDispatcher& dispatcher() { return m_dispatcher; }

    // The title rules' events: the pointer or the focus on an element with a hint, and a change
    // of the multi-line box's text.
    void showHint(QStringView hint);
    void multiLineChanged();
    bool isTitleFree() const override { return m_titleRules.isFree(); }

    // The list window's rows, each named by its slot (0: none): chosen (double-click, Enter) and
    // pressed; the latter gives the list window's new title, or nothing when it stays.
    void listRowChosen(int slot);
    std::optional<QString> listRowPressed(int slot, bool shiftLeftAlone);
    // Whether the list window follows the main window into this state.
    ListFollowing listFollowing(MainWindowState state) const;

    // F1.
    void showHelp();

Q_SIGNALS:
    // The one-line box's typing limit after a received length limit.
    void typingLimitChanged(int limit);
    // "/exit": the window closes and the program ends.
    void exitRequested();

private:
    void setTitleFree(bool free) override { m_titleRules.setFree(free); }
    void showTitleStatus() override;
    bool isSlotOpen(int slot) const override { return m_connection.roster().isOpen(slot); }
    void showNotice(QStringView text) override { m_conversation.showNotice(text); }

    TitleFacts titleFacts() const;
    void applyTitle(const std::optional<QString>& title);

    SocketEndpoint& m_endpoint;
    DesktopEdges& m_desktop;
    InputBoxes& m_boxes;
    TitleBar& m_title;
    ClientSettings m_settings;
    LoadedColourScheme m_scheme;
    DailyLog m_log;
    Conversation m_conversation;
    ClientConnection m_connection;
    ServerDiscovery m_discovery;
    TitleRules m_titleRules;
    FixedTargeting m_fixedTarget;
    InputHistory m_history;
    LogOpener m_logOpener;
    EnterDispatcher m_dispatcher;
    InputKeys m_keys;
    ParticipantListActions m_listActions;
    std::unique_ptr<ArrivalNotifier> m_arrivals;
};

}  // namespace voxen

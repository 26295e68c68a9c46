#include "client/window/ClientWindow.h"

#include "client/connection/ClientConnection.h"
#include "client/input/EnterDispatcher.h"
#include "client/input/InputContext.h"
#include "client/input/InputKeys.h"
#include "client/links/YesNoQuestion.h"
#include "client/participants/ParticipantListActions.h"
#include "client/render/ArrivalNotifier.h"
#include "client/render/Conversation.h"
#include "client/startup/StartupNotices.h"
#include "client/startup/WindowPlacement.h"
#include "client/window/HelpPages.h"
#include "client/window/ParticipantListWindow.h"
#include "client/window/WindowGeometry.h"
#include "common/ProgramDirectory.h"
#include "platform/SocketEndpoint.h"
#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace voxen {

namespace {

constexpr QSize kDesignSize{10500, 6750};

QSize screenTwips() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize pixels = screen != nullptr ? screen->geometry().size() : QSize(1024, 768);
    return {pixelsToTwips(pixels.width()), pixelsToTwips(pixels.height())};
}

}  // namespace

ClientWindow::ClientWindow(SocketEndpoint& endpoint, DesktopEdges& desktop, const Clock& clock,
                           const QString& programDirectory)
    : m_endpoint(endpoint),
      m_desktop(desktop),
      m_programDirectory(programDirectory),
      m_settings(ProfileFile(programDirectory + u'/' + kClientSettingsFile)),
      m_log(clock, programDirectory) {
    const LoadedColourScheme scheme =
        loadColourScheme(ProfileFile(programDirectory + u'/' + kColourFile));
    m_schemeNumber = scheme.number;
    m_colours = scheme.colours;
    buildWidgets();
    m_conversation = std::make_unique<Conversation>(*m_view, m_log, m_colours, m_settings);
    m_conversation->clear();
    m_arrivals =
        std::make_unique<ArrivalNotifier>(*m_view, *m_conversation, m_desktop, m_settings, clock);

    const std::optional<QString> offered =
        showStartupNotices(*m_conversation, m_schemeNumber, m_desktop.clipboardText(), m_settings);
    m_placement = mainPlacement(m_settings, screenTwips(), kDesignSize);
    new FramedPlacement(this, {m_placement});
    m_listWindow = std::make_unique<ParticipantListWindow>(m_settings, m_placement, m_colours);
    m_listWindow->hide();
    if (m_settings.read(client_settings::kFront) == 0) {
        m_listWindow->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_listWindow->show();
    }
    m_conversation->setHideTime(m_settings.read(client_settings::kTimeshow) != 0);
    m_connection = std::make_unique<ClientConnection>(m_endpoint, m_settings, *m_conversation,
                                                      static_cast<InputSurface&>(*this));
    wireConnection();
    buildInput();
    // Offered once the input is wired, so that a line break in it moves it to the multi-line box.
    if (offered) {
        offerConnectCommand(*offered);
    }
    if (m_endpoint.state() != SocketState::Closed) {
        m_endpoint.close();
    }
    wireTitle();
    wireList();
    setWindowTitle(m_title.shown());
}

ClientWindow::~ClientWindow() = default;

void ClientWindow::offerConnectCommand(const QString& command) {
    setText(InputBox::OneLine, command);
    selectAll(boxInUse());
}

void ClientWindow::showHelp() {
    m_desktop.showHelp(help_pages::kContents);
    m_desktop.showHelp(help_pages::kWindowAndKeys);
}

void ClientWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layOut();
    followWithList();
}

// Minimising and restoring reach a program as a resize on some desktops; here they are a state
// change.
void ClientWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        followWithList();
    }
}

void ClientWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (m_closed) {
        return;
    }
    m_closed = true;
    if (isNormalWindow(this)) {
        savePlacement(m_settings, kMainPlacement, windowPlacement(this));
    }
    m_settings.write(client_settings::kFixedTarget, 0);
    m_endpoint.close();
    m_endpoint.setLocalPort(0);
    m_listWindow->close();
    m_desktop.closeHelp();
}

}  // namespace voxen

#include "client/window/ClientWindow.h"

#include "client/core/ChatClient.h"
#include "client/links/MessageBoxQuestion.h"
#include "client/startup/WindowPlacement.h"
#include "client/window/ParticipantListWindow.h"
#include "client/window/TypingLimit.h"
#include "client/window/WindowGeometry.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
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

ClientWindow::ClientWindow(SocketEndpoint& endpoint, DesktopEdges& desktop, ServiceBrowser& browser,
                           const Clock& clock, const QString& programDirectory)
    : m_view(new QtRichTextView(this)), m_question(std::make_unique<MessageBoxQuestion>(this)) {
    m_client = std::make_unique<ChatClient>(
        ClientPlatform{endpoint, desktop, clock, *m_view, browser, programDirectory},
        ClientSurfaces{*this, *this, *this, *m_question});
    buildWidgets();
    const ClientSettings& settings = m_client->settings();
    const QRect placement = mainPlacement(settings, screenTwips(), kDesignSize);
    new FramedPlacement(this, {placement});
    m_listWindow =
        std::make_unique<ParticipantListWindow>(settings, placement, m_client->colours());
    m_listWindow->hide();
    if (settings.read(client_settings::kFront) == 0) {
        m_listWindow->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_listWindow->show();
    }
    m_listWindow->showRows(&m_client->connection().roster());
    connect(m_client.get(), &ChatClient::typingLimitChanged, this,
            [this](int limit) { m_typingLimit->setLimit(limit); });
    connect(m_client.get(), &ChatClient::exitRequested, this, [this] {
        close();
        QCoreApplication::quit();
    });
    wireInput();
    m_client->start();
    wireTitle();
    wireList();
}

ClientWindow::~ClientWindow() = default;

Conversation& ClientWindow::conversation() const {
    return m_client->conversation();
}

ClientConnection& ClientWindow::connection() const {
    return m_client->connection();
}

int ClientWindow::colourSchemeNumber() const {
    return m_client->colourSchemeNumber();
}

bool ClientWindow::titleFree() const {
    return m_client->isTitleFree();
}

void ClientWindow::showHint(QStringView hint) {
    m_client->showHint(hint);
}

void ClientWindow::showHelp() {
    m_client->showHelp();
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
        savePlacement(m_client->settings(), kMainPlacement, windowPlacement(this));
    }
    m_client->close();
    m_listWindow->close();
}

}  // namespace voxen

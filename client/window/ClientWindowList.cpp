// The main window's side of the participant list window: what its rows do and its following
// the main window.
#include "client/connection/ClientConnection.h"
#include "client/participants/ParticipantListActions.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"

namespace voxen {

namespace {

MainWindowState stateOf(const QWidget* window) {
    if (window->isMinimized()) {
        return MainWindowState::Minimised;
    }
    return window->isMaximized() ? MainWindowState::Maximised : MainWindowState::Normal;
}

}  // namespace

void ClientWindow::wireList() {
    m_listActions = std::make_unique<ParticipantListActions>(
        m_connection->roster(), static_cast<InputSurface&>(*this), m_desktop);
    ParticipantListWindow* list = m_listWindow.get();
    connect(list, &ParticipantListWindow::rowChosen, this,
            [this](int slot) { m_listActions->insertPrefix(slot); });
    connect(list, &ParticipantListWindow::rowPressed, this,
            [this, list](int slot, bool shiftLeftAlone) {
                const std::optional<QString> title = m_listActions->pressed(slot, shiftLeftAlone);
                if (title) {
                    list->setWindowTitle(*title);
                }
            });
}

void ClientWindow::followWithList() {
    if (!m_listWindow || !m_connection) {
        return;
    }
    const bool wanted = m_settings.read(client_settings::kListVisible) == 0;
    switch (followMainWindow(stateOf(this), wanted, m_connection->isClosed())) {
        case ListFollowing::Show:
            m_listWindow->show();
            break;
        case ListFollowing::Hide:
            m_listWindow->hide();
            break;
        case ListFollowing::Leave:
            break;
    }
}

}  // namespace voxen

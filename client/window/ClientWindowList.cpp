// The main window's side of the participant list window: what its rows do and its following
// the main window.
#include "client/core/ChatClient.h"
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
    ParticipantListWindow* list = m_listWindow.get();
    connect(list, &ParticipantListWindow::rowChosen, this,
            [this](int slot) { m_client->listRowChosen(slot); });
    connect(list, &ParticipantListWindow::rowPressed, this,
            [this, list](int slot, bool shiftLeftAlone) {
                const std::optional<QString> title = m_client->listRowPressed(slot, shiftLeftAlone);
                if (title) {
                    list->setWindowTitle(*title);
                }
            });
}

void ClientWindow::followWithList() {
    if (!m_listWindow) {
        return;
    }
    switch (m_client->listFollowing(stateOf(this))) {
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

// The main window's side of the connection: its rows in the list window, its title and limit.
#include "client/connection/ClientConnection.h"
#include "client/title/OneLineLimit.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "client/window/TypingLimit.h"

namespace voxen {

void ClientWindow::wireConnection() {
    m_listWindow->showRows(&m_connection->roster());
    connect(m_connection.get(), &ClientConnection::lengthLimitChanged, this,
            [this](int limit) { m_typingLimit->setLimit(oneLineInputLimit(limit)); });
    connect(m_connection.get(), &ClientConnection::titleRequested, this,
            [this](const QString& title) { applyTitle(m_title.showFree(title)); });
}

}  // namespace voxen

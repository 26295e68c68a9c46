// The main window's side of the connection: its rows in the list window, its title and limit.
#include "client/connection/ClientConnection.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"

#include <QLineEdit>

namespace voxen {

namespace {
// A line edit's maxLength of 0 would take no text at all; its own default is the widest.
constexpr int kNoInputLimit = 32767;
}  // namespace

void ClientWindow::wireConnection() {
    m_listWindow->showRows(&m_connection->roster());
    connect(m_connection.get(), &ClientConnection::lengthLimitChanged, this,
            [this](int limit) { m_input->setMaxLength(limit == 0 ? kNoInputLimit : limit); });
    connect(m_connection.get(), &ClientConnection::titleRequested, this,
            [this](const QString& title) {
                setWindowTitle(title);
                m_title.setFree(true);
            });
}

}  // namespace voxen

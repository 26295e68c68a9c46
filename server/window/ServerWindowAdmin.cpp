// The operator's questions and what their answers do: forced disconnect, state query, shutdown.
#include "platform/ui/TrayIcon.h"
#include "platform/ui/Twips.h"
#include "server/ChatServer.h"
#include "server/ServerTexts.h"
#include "server/admin/SlotStateText.h"
#include "server/settings/ServerSettings.h"
#include "server/window/ConfirmDialog.h"
#include "server/window/RosterList.h"
#include "server/window/ServerWindow.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLineEdit>

namespace voxen {

namespace texts = server_texts;

namespace {

int selectedRow(const RosterList* list) {
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

}  // namespace

namespace {

QStringView questionText(ServerWindow::Question question) {
    switch (question) {
        case ServerWindow::Question::CopyIp:
            return texts::kAskCopyIp;
        case ServerWindow::Question::ForcedDisconnect:
            return texts::kAskForcedDisconnect;
        case ServerWindow::Question::Shutdown:
            return texts::kAskShutdown;
    }
    return {};
}

}  // namespace

void ServerWindow::askOperator(Question question) {
    ConfirmDialog dialog(
        this, questionText(question).toString(), [this, question] { return answerYes(question); },
        [this, question] { answerNo(question); });
    dialog.exec();
}

bool ServerWindow::answerYes(Question question) {
    switch (question) {
        case Question::ForcedDisconnect:
            return forcedDisconnect();
        case Question::Shutdown:
            shutdown();
            break;
        case Question::CopyIp:
            copyIpToClipboard();
            break;
    }
    return true;
}

void ServerWindow::answerNo(Question question) {
    if (question == Question::Shutdown) {
        m_cancelExit = true;
    }
}

void ServerWindow::copyIpToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(m_ipBox->text());
}

// The selection and the slot's state count as they are when Yes is pressed.
bool ServerWindow::forcedDisconnect() {
    const int row = selectedRow(m_roster);
    if (row < 0) {
        showStatus(texts::kInvalidOperation.toString());
        return false;
    }
    const int slot = row + 1;
    if (m_server.forceDisconnect(slot) == ChatServer::ForcedDisconnect::AlreadyClosed) {
        showStatus(slotAlreadyClosedText(slot));
    }
    return true;
}

void ServerWindow::shutdown() {
    m_server.shutdown();
    m_tray.hide();
    std::optional<QPoint> topLeft;
    if (!isMinimized() && !isMaximized()) {
        topLeft = QPoint(pixelsToTwips(x()), pixelsToTwips(y()));
    }
    saveServerSettings(m_settingsFile, topLeft, settingsTexts(), m_observeCheck->isChecked(),
                       m_errorLogCheck->isChecked());
    m_cancelExit = false;
    m_ended = true;
    hide();
    m_endProgram();
}

void ServerWindow::confirmForcedDisconnect() {
    askOperator(Question::ForcedDisconnect);
}

void ServerWindow::showSlotStateOnShiftClick(Qt::MouseButton button,
                                             Qt::KeyboardModifiers modifiers) {
    const auto pressed = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (button != Qt::LeftButton || pressed != Qt::ShiftModifier ||
        m_server.loadedSlotCount() == 0) {
        return;
    }
    const int slot = selectedRow(m_roster) + 1;
    showStatus(slotStateText(slot, m_server.slotState(slot)));
}

void ServerWindow::requestShutdown() {
    askOperator(Question::Shutdown);
}

void ServerWindow::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    requestShutdown();
    event->setAccepted(!m_cancelExit);
}

}  // namespace voxen

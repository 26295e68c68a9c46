// The operator's questions and what their answers do: forced disconnect, state query, shutdown.
#include "platform/ui/TrayIcon.h"
#include "platform/ui/Twips.h"
#include "server/ChatServer.h"
#include "server/ServerTexts.h"
#include "server/admin/SlotStateText.h"
#include "server/settings/ServerSettings.h"
#include "server/settings/StartValidation.h"
#include "server/window/Form1.h"
#include "server/window/Form2.h"
#include "server/window/RosterList.h"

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

void Form1::AskOperator(const QString& question) {
    Form2 dialog(
        this, question, [this](const QString& q) { return answerYes(q); },
        [this](const QString& q) { answerNo(q); });
    dialog.exec();
}

bool Form1::answerYes(const QString& question) {
    if (question == texts::kAskForcedDisconnect) {
        return forcedDisconnect();
    }
    if (question == texts::kAskShutdown) {
        shutdown();
    } else if (question == texts::kAskCopyIp) {
        copyIpToClipboard();
    }
    return true;
}

void Form1::answerNo(const QString& question) {
    if (question == texts::kAskShutdown) {
        m_cancelExit = true;
    }
}

void Form1::copyIpToClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(txtIP->text());
}

// The selection and the slot's state count as they are when Yes is pressed.
bool Form1::forcedDisconnect() {
    const int row = selectedRow(lstEntry);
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

void Form1::shutdown() {
    m_server.shutdown();
    m_tray.hide();
    std::optional<QPoint> topLeft;
    if (!isMinimized() && !isMaximized()) {
        topLeft = QPoint(pixelsToTwips(x()), pixelsToTwips(y()));
    }
    saveServerSettings(m_settingsFile, topLeft, settingsTexts(), chkObserve->isChecked(),
                       chkErrorLog->isChecked());
    m_cancelExit = false;
    m_ended = true;
    hide();
    m_endProgram();
}

void Form1::lstEntry_DblClick() {
    AskOperator(texts::kAskForcedDisconnect.toString());
}

void Form1::lstEntry_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const auto pressed = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (button != Qt::LeftButton || pressed != Qt::ShiftModifier ||
        m_server.slotTable().loadedCount() == 0) {
        return;
    }
    const int slot = selectedRow(lstEntry) + 1;
    const SocketState state =
        slot == 0 ? m_server.listener().state() : m_server.slotTable().endpoint(slot).state();
    showStatus(slotStateText(slot, state));
}

void Form1::Form_Unload() {
    AskOperator(texts::kAskShutdown.toString());
}

void Form1::closeEvent(QCloseEvent* event) {
    if (m_ended) {
        event->accept();
        return;
    }
    Form_Unload();
    event->setAccepted(!m_cancelExit);
}

}  // namespace voxen

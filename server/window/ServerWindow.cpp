#include "server/window/ServerWindow.h"

#include "platform/ui/Twips.h"
#include "server/ChatServer.h"
#include "server/ServerStart.h"
#include "server/ServerTexts.h"
#include "server/settings/ServerHints.h"
#include "server/settings/ServerSettings.h"
#include "server/window/MessageBox.h"
#include "server/window/RosterList.h"
#include "server/window/SettingsBoxFilter.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

namespace voxen {

namespace texts = server_texts;

ServerWindow::ServerWindow(ChatServer& server, ProfileFile settingsFile, TrayIcon& tray,
                           std::function<void()> endProgram)
    : m_server(server),
      m_settingsFile(std::move(settingsFile)),
      m_tray(tray),
      m_endProgram(std::move(endProgram)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::kTitle.toString());
    buildWidgets();
    buildMenu();
    loadSettings();
    connect(&m_server, &ChatServer::rosterRowChanged, this, &ServerWindow::showRosterRow);
    connect(&m_server, &ChatServer::logLine, this, &ServerWindow::appendLog);
    connect(&m_server, &ChatServer::connectionRequested, this,
            [this] { showStatus(texts::kUserStatusInitial.toString()); });
}

void ServerWindow::showRosterRow(int row, const QString& display) {
    if (row < m_roster->count()) {
        m_roster->item(row)->setText(display);
    } else {
        m_roster->addItem(display);
    }
}

// The status line shows its text from the start, however long.
void ServerWindow::showStatus(const QString& text) {
    m_statusLine->setText(text);
    m_statusLine->setCursorPosition(0);
}

void ServerWindow::appendLog(const QString& line) {
    m_log->appendPlainText(line);
    // Shown first: the log scrolls to its caret again when it is shown.
    if (isHidden()) {
        show();
    }
    m_log->moveCursor(QTextCursor::End);
    m_log->ensureCursorVisible();
    // The newest line from its time stamp on, not from its end.
    m_log->horizontalScrollBar()->setValue(0);
}

void ServerWindow::loadSettings() {
    const QSize designSize = size();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centred{pixelsToTwips((screen.width() - designSize.width()) / 2),
                         pixelsToTwips((screen.height() - designSize.height()) / 2)};
    const ServerSettings settings = loadServerSettings(m_settingsFile, centred);
    move(twipsToPixels(settings.mainTopLeft.x()), twipsToPixels(settings.mainTopLeft.y()));
    m_portBox->setText(QString::number(settings.port));
    m_connectBox->setText(QString::number(settings.connection));
    m_observeBox->setText(QString::number(settings.observe));
    m_clientMaxBox->setText(QString::number(settings.clientMax));
    m_strMaxBox->setText(QString::number(settings.strMax));
    m_observeCheck->setChecked(settings.observeFlag);
    m_errorLogCheck->setChecked(settings.errorLog);
    m_announce = settings.announce;

    registerTrayIcon();
    layoutFrames();
    m_ipBox->setText(m_server.localIP());
}

SettingsTexts ServerWindow::settingsTexts() const {
    return {m_portBox->text(), m_connectBox->text(), m_observeBox->text(), m_clientMaxBox->text(),
            m_strMaxBox->text()};
}

void ServerWindow::startServer() {
    const StartSettings settings{settingsTexts(), m_observeCheck->isChecked(),
                                 m_errorLogCheck->isChecked(), m_announce};
    switch (startFromSettings(m_server, settings, [this] { askOperator(Question::CopyIp); })) {
        case StartOutcome::InvalidSettings:
            showMessage(this, texts::kInvalidSettings, QMessageBox::Information);
            break;
        case StartOutcome::PortInUse:
            showMessage(this, texts::kPortInUse, QMessageBox::NoIcon);
            break;
        case StartOutcome::Started:
            freezeSettings();
            break;
    }
}

void ServerWindow::freezeSettings() {
    for (QLineEdit* edit : {m_portBox, m_connectBox, m_observeBox, m_clientMaxBox, m_strMaxBox}) {
        edit->setReadOnly(true);
        setButtonFaceBackground(edit);
    }
    m_observeCheck->setEnabled(false);
    m_errorLogCheck->setEnabled(false);
    m_startButton->setEnabled(false);
}

void ServerWindow::showHint(QStringView hint) {
    const QString title = titleWithHint(hint);
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

void ServerWindow::showErrorLogHint() {
    showHint(texts::kErrorLogHint);
}

}  // namespace voxen

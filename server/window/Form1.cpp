#include "server/window/Form1.h"

#include "platform/ui/Twips.h"
#include "server/ChatServer.h"
#include "server/ServerTexts.h"
#include "server/settings/ServerHints.h"
#include "server/settings/ServerSettings.h"
#include "server/settings/StartValidation.h"
#include "server/window/Form2.h"
#include "server/window/MessageBox.h"
#include "server/window/RosterList.h"
#include "server/window/SettingsBoxFilter.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPushButton>
#include <QScreen>

namespace voxen {

namespace texts = server_texts;

Form1::Form1(ChatServer& server, ProfileFile settingsFile, TrayIcon& tray,
             std::function<void()> endProgram)
    : m_server(server),
      m_settingsFile(std::move(settingsFile)),
      m_tray(tray),
      m_endProgram(std::move(endProgram)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(texts::kTitle.toString());
    buildWidgets();
    buildMenu();
    Form_Load();
    connect(&m_server, &ChatServer::rosterRowChanged, this, &Form1::showRosterRow);
    connect(&m_server, &ChatServer::logLine, this, &Form1::appendLog);
    connect(&m_server, &ChatServer::connectionRequested, this,
            [this] { showStatus(texts::kUserStatusInitial.toString()); });
}

void Form1::showRosterRow(int row, const QString& display) {
    if (row < lstEntry->count()) {
        lstEntry->item(row)->setText(display);
    } else {
        lstEntry->addItem(display);
    }
}

// The status line shows its text from the start, however long.
void Form1::showStatus(const QString& text) {
    txtUser->setText(text);
    txtUser->setCursorPosition(0);
}

void Form1::appendLog(const QString& line) {
    txtError->appendPlainText(line);
    txtError->moveCursor(QTextCursor::End);
    txtError->ensureCursorVisible();
    // The newest line from its time stamp on, not from its end.
    txtError->horizontalScrollBar()->setValue(0);
    if (isHidden()) {
        show();
    }
}

void Form1::Form_Load() {
    const QSize designSize = size();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QPoint centred{pixelsToTwips((screen.width() - designSize.width()) / 2),
                         pixelsToTwips((screen.height() - designSize.height()) / 2)};
    const ServerSettings settings = loadServerSettings(m_settingsFile, centred);
    move(twipsToPixels(settings.mainTopLeft.x()), twipsToPixels(settings.mainTopLeft.y()));
    txtPort->setText(QString::number(settings.port));
    txtConnect->setText(QString::number(settings.connection));
    txtObserve->setText(QString::number(settings.observe));
    txtClientMax->setText(QString::number(settings.clientMax));
    txtstrMax->setText(QString::number(settings.strMax));
    chkObserve->setChecked(settings.chkObserve);
    chkErrorLog->setChecked(settings.chkErrorLog);

    registerTrayIcon();
    layoutFrames();
    txtIP->setText(m_server.localIP());
}

SettingsTexts Form1::settingsTexts() const {
    return {txtPort->text(), txtConnect->text(), txtObserve->text(), txtClientMax->text(),
            txtstrMax->text()};
}

void Form1::cmdStart_Click() {
    const auto values = validateStart(settingsTexts());
    if (!values) {
        showMessage(this, texts::kInvalidSettings, QMessageBox::Information);
        return;
    }
    AskOperator(texts::kAskCopyIp.toString());
    const ServerConfig config{values->connection,      values->observe, values->clientMax,
                              txtClientMax->text(),    values->strMax,  chkObserve->isChecked(),
                              chkErrorLog->isChecked()};
    if (!m_server.start(config, values->port)) {
        showMessage(this, texts::kPortInUse, QMessageBox::NoIcon);
        return;
    }
    freezeSettings();
}

void Form1::freezeSettings() {
    for (QLineEdit* edit : {txtPort, txtConnect, txtObserve, txtClientMax, txtstrMax}) {
        edit->setReadOnly(true);
        setButtonFaceBackground(edit);
    }
    chkObserve->setEnabled(false);
    chkErrorLog->setEnabled(false);
    cmdStart->setEnabled(false);
}

void Form1::ShowHint(QStringView hint) {
    const QString title = titleWithHint(hint);
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

void Form1::chkErrorLog_Click() {
    ShowHint(serverHintFor(chkErrorLog->objectName()));
}

}  // namespace voxen

#pragma once

#include "common/ProfileFile.h"

#include <QWidget>

#include <functional>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace voxen {

class ChatServer;
class RosterList;
class TrayIcon;
struct SettingsTexts;

// The server's main window, which is also its settings form and its administration console.
class Form1 : public QWidget {
    Q_OBJECT
public:
    // endProgram runs once the shutdown has done its steps.
    Form1(ChatServer& server, ProfileFile settingsFile, TrayIcon& tray,
          std::function<void()> endProgram);

    void cmdStart_Click();
    void AskOperator(const QString& question);
    void ShowHint(QStringView hint);
    void chkErrorLog_Click();
    void lstEntry_DblClick();
    void lstEntry_MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mnuShow_Click();
    void mnuIP_Click();
    void mnuExit_Click();

    bool cancelExit() const { return m_cancelExit; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWidgets();
    void buildMenu();
    void Form_Load();
    void registerTrayIcon();
    void layoutFrames();
    SettingsTexts settingsTexts() const;
    void freezeSettings();
    void showRosterRow(int row, const QString& display);
    void showStatus(const QString& text);
    void appendLog(const QString& line);
    void copyIpToClipboard();
    bool answerYes(const QString& question);
    void answerNo(const QString& question);
    bool forcedDisconnect();
    void shutdown();
    void Form_Resize();
    void Form_Unload();
    void onTrayContextMenu(QPoint position);

    ChatServer& m_server;
    ProfileFile m_settingsFile;
    TrayIcon& m_tray;
    std::function<void()> m_endProgram;
    bool m_cancelExit = false;
    bool m_ended = false;

    QGroupBox* framSetting = nullptr;
    QLabel* lblIP = nullptr;
    QLineEdit* txtIP = nullptr;
    QLabel* lblPort = nullptr;
    QLineEdit* txtPort = nullptr;
    QLabel* lblClientMax = nullptr;
    QLineEdit* txtClientMax = nullptr;
    QLabel* lblstrMax = nullptr;
    QLineEdit* txtstrMax = nullptr;
    QGroupBox* framTimeout = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtConnect = nullptr;
    QCheckBox* chkObserve = nullptr;
    QLineEdit* txtObserve = nullptr;
    QPushButton* cmdStart = nullptr;
    QGroupBox* framUser = nullptr;
    RosterList* lstEntry = nullptr;
    QLineEdit* txtUser = nullptr;
    QGroupBox* framError = nullptr;
    QPlainTextEdit* txtError = nullptr;
    QCheckBox* chkErrorLog = nullptr;
    QMenu* mnuTray = nullptr;
    QAction* mnuShow = nullptr;
    QAction* mnuIP = nullptr;
    QAction* mnuExit = nullptr;
};

}  // namespace voxen

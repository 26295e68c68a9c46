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
class ServerWindow : public QWidget {
    Q_OBJECT
public:
    // endProgram runs once the shutdown has done its steps.
    ServerWindow(ChatServer& server, ProfileFile settingsFile, TrayIcon& tray,
                 std::function<void()> endProgram);

    void startServer();
    // The operator's yes/no questions; Yes and No act on the question asked.
    enum class Question { CopyIp, ForcedDisconnect, Shutdown };
    void askOperator(Question question);
    void showHint(QStringView hint);
    void showErrorLogHint();
    void confirmForcedDisconnect();
    void showSlotStateOnShiftClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void toggleWindowShown();
    void requestShutdown();

    bool cancelExit() const { return m_cancelExit; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildWidgets();
    void attachHints();
    void buildMenu();
    void loadSettings();
    void registerTrayIcon();
    void layoutFrames();
    SettingsTexts settingsTexts() const;
    void freezeSettings();
    void showRosterRow(int row, const QString& display);
    void showStatus(const QString& text);
    void appendLog(const QString& line);
    void copyIpToClipboard();
    bool answerYes(Question question);
    void answerNo(Question question);
    bool forcedDisconnect();
    void shutdown();
    void hideToTray();
    void restoreWindow();
    void offerHideItem(bool hideItem);
    void popUpTrayMenu(QPoint position);

    ChatServer& m_server;
    ProfileFile m_settingsFile;
    TrayIcon& m_tray;
    std::function<void()> m_endProgram;
    bool m_cancelExit = false;
    bool m_ended = false;
    // The file's announce switch, which has no box of its own.
    bool m_announce = false;
    // What mnuShow offers: its caption, kept as a state of its own.
    bool m_showItemOffersHide = false;

    QGroupBox* m_settingsFrame = nullptr;
    QLabel* m_ipLabel = nullptr;
    QLineEdit* m_ipBox = nullptr;
    QLabel* m_portLabel = nullptr;
    QLineEdit* m_portBox = nullptr;
    QLabel* m_clientMaxLabel = nullptr;
    QLineEdit* m_clientMaxBox = nullptr;
    QLabel* m_strMaxLabel = nullptr;
    QLineEdit* m_strMaxBox = nullptr;
    QGroupBox* m_timeoutFrame = nullptr;
    QLabel* m_connectLabel = nullptr;
    QLineEdit* m_connectBox = nullptr;
    QCheckBox* m_observeCheck = nullptr;
    QLineEdit* m_observeBox = nullptr;
    QPushButton* m_startButton = nullptr;
    QGroupBox* m_clientsFrame = nullptr;
    RosterList* m_roster = nullptr;
    QLineEdit* m_statusLine = nullptr;
    QGroupBox* m_logFrame = nullptr;
    QPlainTextEdit* m_log = nullptr;
    QCheckBox* m_errorLogCheck = nullptr;
    QMenu* m_trayMenu = nullptr;
    QAction* m_showAction = nullptr;
    QAction* m_copyIpAction = nullptr;
    QAction* m_exitAction = nullptr;
};

}  // namespace voxen

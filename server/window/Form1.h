#pragma once

#include "common/ProfileFile.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace voxen {

class ChatServer;
struct SettingsTexts;

// The server's main window, which is also its settings form.
class Form1 : public QWidget {
    Q_OBJECT
public:
    Form1(ChatServer& server, ProfileFile settingsFile);

    void cmdStart_Click();
    void AskOperator(const QString& question);
    void ShowHint(QStringView hint);
    void chkErrorLog_Click();

    bool cancelExit() const { return m_cancelExit; }

private:
    void buildWidgets();
    void Form_Load();
    void layoutFrames();
    SettingsTexts settingsTexts() const;
    void freezeSettings();
    void showRosterRow(int row, const QString& display);
    void appendLog(const QString& line);
    bool answerYes(const QString& question);
    void answerNo(const QString& question);

    ChatServer& m_server;
    ProfileFile m_settingsFile;
    bool m_cancelExit = false;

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
    QListWidget* lstEntry = nullptr;
    QLineEdit* txtUser = nullptr;
    QGroupBox* framError = nullptr;
    QPlainTextEdit* txtError = nullptr;
    QCheckBox* chkErrorLog = nullptr;
};

}  // namespace voxen

#pragma once

#include "platform/desktop/DesktopEdges.h"

#include <QPointer>

class QTextBrowser;
class QWidget;

namespace voxen {

class DbusNotifications;

// The desktop through Qt: the application's clipboard, QApplication::alert, the notification
// service on D-Bus, QDesktopServices and a help browser window owned by the main window.
class QtDesktopEdges final : public DesktopEdges {
public:
    // The windows may be set later, once they exist.
    void setWindows(QWidget* mainWindow, QWidget* listWindow);
    void setHelpTitle(const QString& title) { m_helpTitle = title; }
    // Without them no notification is shown.
    void setNotifications(DbusNotifications* notifications) { m_notifications = notifications; }

    QString clipboardText() const override;
    void putOnClipboard(const QString& text) override;
    FrontWindow frontWindow() const override;
    void flashMainWindow() override;
    void notifyMessage(const QString& summary, const QString& body,
                       NotificationPlace place) override;
    bool open(const QUrl& target) override;
    void showHelp(const QUrl& page) override;
    void closeHelp() override;

private:
    QPointer<QWidget> m_main;
    QPointer<QWidget> m_list;
    DbusNotifications* m_notifications = nullptr;
    QPointer<QTextBrowser> m_help;
    QString m_helpTitle;
};

}  // namespace voxen

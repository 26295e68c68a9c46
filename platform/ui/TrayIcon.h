#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

class QSystemTrayIcon;

namespace voxen {

// The desktop's notification-area icon, behind an interface so the window's reactions to it
// run in tests without a desktop.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // False on desktops without a notification area.
    virtual bool isAvailable() const = 0;
    virtual void setIcon(const QIcon& icon) = 0;
    virtual void setToolTip(const QString& tip) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

Q_SIGNALS:
    void doubleClicked();
    // The context-menu button was pressed on the icon, at this screen position.
    void contextMenuRequested(QPoint position);
};

class QtTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    QtTrayIcon();
    ~QtTrayIcon() override;

    bool isAvailable() const override;
    void setIcon(const QIcon& icon) override;
    void setToolTip(const QString& tip) override;
    void show() override;
    void hide() override;

private:
    QSystemTrayIcon* m_icon;
};

}  // namespace voxen

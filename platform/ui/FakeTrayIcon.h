#pragma once

#include "platform/ui/TrayIcon.h"

namespace voxen {

// A notification-area icon that the test clicks.
class FakeTrayIcon final : public TrayIcon {
    Q_OBJECT
public:
    explicit FakeTrayIcon(bool available = true) : m_available(available) {}

    bool isAvailable() const override { return m_available; }
    void setIcon(const QIcon& icon) override { m_iconSet = !icon.isNull(); }
    void setToolTip(const QString& tip) override { m_toolTip = tip; }
    void show() override { m_visible = true; }
    void hide() override { m_visible = false; }

    bool isVisible() const { return m_visible; }
    bool hasIcon() const { return m_iconSet; }
    QString toolTip() const { return m_toolTip; }

    void doubleClick() { Q_EMIT doubleClicked(); }
    void rightClick(QPoint at = {100, 100}) { Q_EMIT contextMenuRequested(at); }

private:
    bool m_available;
    bool m_visible = false;
    bool m_iconSet = false;
    QString m_toolTip;
};

}  // namespace voxen

#include "platform/ui/TrayIcon.h"

#include <QCursor>
#include <QSystemTrayIcon>

namespace voxen {

QtTrayIcon::QtTrayIcon() : m_icon(new QSystemTrayIcon(this)) {
    connect(m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) {
                    Q_EMIT doubleClicked();
                } else if (reason == QSystemTrayIcon::Context) {
                    Q_EMIT contextMenuRequested(QCursor::pos());
                }
            });
}

QtTrayIcon::~QtTrayIcon() = default;

bool QtTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::setIcon(const QIcon& icon) {
    m_icon->setIcon(icon);
}

void QtTrayIcon::setToolTip(const QString& tip) {
    m_icon->setToolTip(tip);
}

void QtTrayIcon::show() {
    m_icon->show();
}

void QtTrayIcon::hide() {
    m_icon->hide();
}

}  // namespace voxen

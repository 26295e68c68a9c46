// The notification-area icon, its pop-up menu and hiding the window instead of minimising it.
#include "platform/ui/TrayIcon.h"
#include "server/ServerTexts.h"
#include "server/window/ServerWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace voxen {

namespace texts = server_texts;

void ServerWindow::buildMenu() {
    m_trayMenu = new QMenu(texts::kTrayMenuTitle.toString(), this);
    m_trayMenu->setObjectName(QStringLiteral("mnuTray"));
    m_showAction = m_trayMenu->addAction(texts::kShowWindowItem.toString(), this,
                                         &ServerWindow::toggleWindowShown);
    m_showAction->setObjectName(QStringLiteral("mnuShow"));
    m_trayMenu->addSeparator()->setObjectName(QStringLiteral("mnuBar2"));
    m_copyIpAction = m_trayMenu->addAction(texts::kCopyIpItem.toString(), this,
                                           &ServerWindow::copyIpToClipboard);
    m_copyIpAction->setObjectName(QStringLiteral("mnuIP"));
    m_trayMenu->addSeparator()->setObjectName(QStringLiteral("mnuBar1"));
    m_exitAction =
        m_trayMenu->addAction(texts::kExitItem.toString(), this, &ServerWindow::requestShutdown);
    m_exitAction->setObjectName(QStringLiteral("mnuExit"));
}

void ServerWindow::registerTrayIcon() {
    if (!m_tray.isAvailable()) {
        // Without a notification area the menu is the window's own context menu.
        addActions(m_trayMenu->actions());
        setContextMenuPolicy(Qt::ActionsContextMenu);
        return;
    }
    m_tray.setIcon(windowIcon());
    m_tray.setToolTip(texts::kTitle.toString());
    connect(&m_tray, &TrayIcon::doubleClicked, this, &ServerWindow::restoreWindow);
    connect(&m_tray, &TrayIcon::contextMenuRequested, this, &ServerWindow::popUpTrayMenu);
    m_tray.show();
}

void ServerWindow::popUpTrayMenu(QPoint position) {
    raise();
    activateWindow();
    QCoreApplication::processEvents();
    m_trayMenu->popup(position);
}

// The item offers what its caption says; the window may be visible while it offers to show it.
void ServerWindow::toggleWindowShown() {
    if (m_showItemOffersHide) {
        if (m_tray.isAvailable()) {
            hide();
        } else {
            showMinimized();  // with no icon to bring it back, the taskbar must
        }
    } else {
        restoreWindow();
    }
    offerHideItem(!m_showItemOffersHide);
}

void ServerWindow::offerHideItem(bool hideItem) {
    m_showItemOffersHide = hideItem;
    m_showAction->setText(hideItem ? texts::kHideWindowItem.toString()
                                   : texts::kShowWindowItem.toString());
}

// Shown in its normal state and in front, as the operator left it before hiding it.
void ServerWindow::restoreWindow() {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void ServerWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray.isAvailable()) {
        // After the state change has settled, or the window manager may minimise it again.
        QMetaObject::invokeMethod(this, &ServerWindow::hideToTray, Qt::QueuedConnection);
    }
}

void ServerWindow::hideToTray() {
    if (!isMinimized()) {
        return;
    }
    // The state first: a window hidden while minimised stays mapped on X11, a dead black frame.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    hide();
    offerHideItem(false);
}

}  // namespace voxen

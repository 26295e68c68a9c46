// The notification-area icon, its pop-up menu and hiding the window instead of minimising it.
#include "platform/ui/TrayIcon.h"
#include "server/ServerTexts.h"
#include "server/window/Form1.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>

namespace voxen {

namespace texts = server_texts;

void Form1::buildMenu() {
    mnuTray = new QMenu(texts::kMnuTray.toString(), this);
    mnuTray->setObjectName(QStringLiteral("mnuTray"));
    mnuShow = mnuTray->addAction(texts::kMnuShowShow.toString(), this, &Form1::mnuShow_Click);
    mnuShow->setObjectName(QStringLiteral("mnuShow"));
    mnuTray->addSeparator()->setObjectName(QStringLiteral("mnuBar2"));
    mnuIP = mnuTray->addAction(texts::kMnuIP.toString(), this, &Form1::mnuIP_Click);
    mnuIP->setObjectName(QStringLiteral("mnuIP"));
    mnuTray->addSeparator()->setObjectName(QStringLiteral("mnuBar1"));
    mnuExit = mnuTray->addAction(texts::kMnuExit.toString(), this, &Form1::mnuExit_Click);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
}

void Form1::registerTrayIcon() {
    if (!m_tray.isAvailable()) {
        // Without a notification area the menu is the window's own context menu.
        addActions(mnuTray->actions());
        setContextMenuPolicy(Qt::ActionsContextMenu);
        return;
    }
    m_tray.setIcon(windowIcon());
    m_tray.setToolTip(texts::kTitle.toString());
    connect(&m_tray, &TrayIcon::doubleClicked, this, [this] {
        show();
        raise();
    });
    connect(&m_tray, &TrayIcon::contextMenuRequested, this, &Form1::onTrayContextMenu);
    m_tray.show();
}

void Form1::onTrayContextMenu(QPoint position) {
    raise();
    activateWindow();
    QCoreApplication::processEvents();
    mnuTray->popup(position);
}

void Form1::mnuShow_Click() {
    if (mnuShow->text() != texts::kMnuShowShow) {
        hide();
        mnuShow->setText(texts::kMnuShowShow.toString());
    } else {
        show();
        mnuShow->setText(texts::kMnuShowHide.toString());
    }
}

void Form1::mnuIP_Click() {
    copyIpToClipboard();
}

void Form1::mnuExit_Click() {
    Form_Unload();
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_tray.isAvailable()) {
        // After the state change has settled, or the window manager may minimise it again.
        QMetaObject::invokeMethod(this, &Form1::Form_Resize, Qt::QueuedConnection);
    }
}

void Form1::Form_Resize() {
    if (!isMinimized()) {
        return;
    }
    hide();
    setWindowState(windowState() & ~Qt::WindowMinimized);
    mnuShow->setText(texts::kMnuShowShow.toString());
}

}  // namespace voxen

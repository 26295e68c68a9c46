#include "platform/desktop/QtDesktopEdges.h"

#include "platform/desktop/DbusNotifications.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QTextBrowser>

namespace voxen {

namespace {
constexpr QSize kHelpSize{640, 480};
}

void QtDesktopEdges::setWindows(QWidget* mainWindow, QWidget* listWindow) {
    m_main = mainWindow;
    m_list = listWindow;
}

QString QtDesktopEdges::clipboardText() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard != nullptr ? clipboard->text() : QString();
}

void QtDesktopEdges::putOnClipboard(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(text);
    }
}

FrontWindow QtDesktopEdges::frontWindow() const {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive) {
        return FrontWindow::Other;
    }
    const QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active == m_main) {
        return FrontWindow::Main;
    }
    if (active != nullptr && active == m_list) {
        return FrontWindow::List;
    }
    return FrontWindow::Other;
}

void QtDesktopEdges::flashMainWindow() {
    if (m_main != nullptr) {
        QApplication::alert(m_main);
    }
}

void QtDesktopEdges::notifyMessage(const QString& summary, const QString& body,
                                   NotificationPlace place) {
    if (m_notifications != nullptr) {
        m_notifications->show(summary, body, place);
    }
}

bool QtDesktopEdges::open(const QUrl& target) {
    return QDesktopServices::openUrl(target);
}

void QtDesktopEdges::showHelp(const QUrl& page) {
    if (m_help == nullptr) {
        m_help = new QTextBrowser(m_main);
        m_help->setWindowFlag(Qt::Window);
        m_help->setAttribute(Qt::WA_DeleteOnClose);
        m_help->setObjectName(QStringLiteral("helpWindow"));
        m_help->setWindowTitle(m_helpTitle);
        m_help->setOpenExternalLinks(true);
        m_help->resize(kHelpSize);
    }
    m_help->setSource(page);
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void QtDesktopEdges::closeHelp() {
    if (m_help != nullptr) {
        m_help->close();
    }
}

}  // namespace voxen

#include "client/ClientTexts.h"
#include "client/icons/WindowIcon.h"
#include "client/window/ClientWindow.h"
#include "client/window/ParticipantListWindow.h"
#include "common/ProgramDirectory.h"
#include "common/SingleInstance.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/desktop/DbusNotifications.h"
#include "platform/desktop/QtDesktopEdges.h"
#include "platform/discovery/AvahiServiceBrowser.h"
#include "platform/time/Clock.h"
#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDBusConnection>
#include <QMessageBox>

int main(int argc, char** argv) {
    using namespace voxen;
    namespace texts = client_texts;
    QApplication app(argc, argv);
    QApplication::setWindowIcon(windowIcon());
    installQtJapaneseTranslations(app);
    SingleInstance instance(programDirectory(), QStringLiteral("Vxc.lock"));
    if (!instance.acquire()) {
        QMessageBox box(QMessageBox::Information, texts::kTitle.toString(),
                        texts::kAlreadyRunning.toString(), QMessageBox::Ok);
        box.exec();
        return 0;
    }
    QtSocketEndpointFactory endpoints;
    const std::unique_ptr<SocketEndpoint> endpoint = endpoints.createEndpoint();
    // Several clients on one machine leave from different loopback addresses, so the server
    // sees different hosts rather than refusing a duplicate (tests, demonstrations).
    if (const QString local = qEnvironmentVariable("VOXEN_LOCAL_ADDRESS"); !local.isEmpty()) {
        static_cast<QtSocketEndpoint&>(*endpoint).setLocalAddress(local);
    }
    const SystemClock clock;
    // The icon and the desktop entry under the names the package installs them by.
    DbusNotifications notifications(
        [] { return QDBusConnection::sessionBus(); },
        {QStringLiteral("Vxc"), QStringLiteral("voxen-client"), QStringLiteral("voxen-client")});
    QtDesktopEdges desktop;
    desktop.setHelpTitle(texts::kHelpTitle.toString());
    desktop.setNotifications(&notifications);
    // Asks the daemon from the event loop, so that the window comes up without waiting for it.
    AvahiServiceBrowser browser;
    ClientWindow window(*endpoint, desktop, browser, clock, programDirectory());
    desktop.setWindows(&window, window.listWindow());
    window.show();
    return QApplication::exec();
}

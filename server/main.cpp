#include "common/ProfileFile.h"
#include "common/ProgramDirectory.h"
#include "common/SingleInstance.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/discovery/AvahiServiceAnnouncer.h"
#include "platform/time/Clock.h"
#include "platform/time/QtTimer.h"
#include "platform/ui/QtTranslations.h"
#include "platform/ui/TrayIcon.h"
#include "server/ChatServer.h"
#include "server/ExitAfterFlush.h"
#include "server/ServerTexts.h"
#include "server/settings/ServerSettings.h"
#include "server/window/MessageBox.h"
#include "server/window/ServerWindow.h"

#include <QApplication>
#include <QIcon>

namespace {
constexpr int kFlushBoundMs = 2000;
}

int main(int argc, char** argv) {
    using namespace voxen;
    QApplication app(argc, argv);
    installQtJapaneseTranslations(app);
    // The window hides into the notification area; only the shutdown ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vxs.svg")));
    SingleInstance instance(programDirectory(), QStringLiteral("Vxs.lock"));
    if (!instance.acquire()) {
        showMessage(nullptr, server_texts::kAlreadyRunning, QMessageBox::Information);
        return 0;
    }
    QtSocketEndpointFactory endpoints;
    QtTimerFactory timers;
    const SystemClock clock;
    // Where it cannot announce, the window says nothing: the server serves all the same.
    AvahiServiceAnnouncer announcer;
    ChatServer server(endpoints, timers, clock, announcer, programDirectory());
    QtTrayIcon tray;
    ServerWindow form(server, ProfileFile(programFile(kServerSettingsFile.toString())), tray,
                      [&endpoints] {
                          exitAfterFlush([&endpoints] { return endpoints.lingeringSocketCount(); },
                                         kFlushBoundMs, 0);
                      });
    form.show();
    return QApplication::exec();
}

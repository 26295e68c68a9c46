#include "common/ProfileFile.h"
#include "common/ProgramDirectory.h"
#include "common/SingleInstance.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/time/Clock.h"
#include "platform/time/QtTimer.h"
#include "server/ChatServer.h"
#include "server/ServerTexts.h"
#include "server/settings/ServerSettings.h"
#include "server/window/Form1.h"
#include "server/window/MessageBox.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    voxen::SingleInstance instance(voxen::programDirectory(), QStringLiteral("Vxs.lock"));
    if (!instance.acquire()) {
        voxen::showMessage(nullptr, voxen::server_texts::kAlreadyRunning, QMessageBox::Information);
        return 0;
    }
    voxen::QtSocketEndpointFactory endpoints;
    voxen::QtTimerFactory timers;
    const voxen::SystemClock clock;
    voxen::ChatServer server(endpoints, timers, clock, voxen::programDirectory());
    voxen::Form1 form(
        server, voxen::ProfileFile(voxen::programFile(voxen::kServerSettingsFile.toString())));
    form.show();
    return QApplication::exec();
}

// Vxsd: the chat server without a window, for machines without a desktop and for scripts.
#include "common/ProfileFile.h"
#include "common/ProgramDirectory.h"
#include "common/SingleInstance.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/discovery/AvahiServiceAnnouncer.h"
#include "platform/posix/TerminationSignal.h"
#include "platform/time/Clock.h"
#include "platform/time/QtTimer.h"
#include "server/ChatServer.h"
#include "server/ExitAfterFlush.h"
#include "server/ServerStart.h"
#include "server/ServerTexts.h"
#include "server/settings/ServerSettings.h"

#include <QCoreApplication>
#include <cstdio>
#include <utility>

namespace {

enum ExitStatus { kOk = 0, kAlreadyRunning = 1, kInvalidSettings = 2, kPortInUse = 3 };

constexpr int kFlushBoundMs = 2000;

void printLine(std::FILE* stream, QStringView text) {
    QString line = text.toString();
    line.replace(u'\r', u'\n');
    std::fputs(line.toUtf8().append('\n').constData(), stream);
    std::fflush(stream);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace voxen;
    // Qt's own event dispatcher costs less per loop pass than GLib's, and a server without a
    // window has nothing that needs GLib's main loop.
    qputenv("QT_NO_GLIB", "1");
    QCoreApplication app(argc, argv);
    SingleInstance instance(programDirectory(), QStringLiteral("Vxs.lock"));
    if (!instance.acquire()) {
        printLine(stderr, server_texts::kAlreadyRunning);
        return kAlreadyRunning;
    }
    const ServerSettings settings =
        loadServerSettings(ProfileFile(programFile(kServerSettingsFile.toString())), {});

    QtSocketEndpointFactory endpoints;
    QtTimerFactory timers;
    const SystemClock clock;
    AvahiServiceAnnouncer announcer;
    // Raised at most once, after the address line: the server serves all the same.
    QObject::connect(&announcer, &ServiceAnnouncer::unavailable, [](const QString& reason) {
        printLine(stdout, QString(server_texts::kAnnounceUnavailableBefore + reason +
                                  server_texts::kAnnounceUnavailableAfter));
    });
    ChatServer server(endpoints, timers, clock, announcer, programDirectory());
    QObject::connect(&server, &ChatServer::logLine,
                     [](const QString& line) { printLine(stdout, line); });
    switch (startFromSettings(server, {settingsTexts(settings), settings.observeFlag,
                                       settings.errorLog, settings.announce})) {
        case StartOutcome::InvalidSettings:
            printLine(stderr, server_texts::kInvalidSettings);
            return kInvalidSettings;
        case StartOutcome::PortInUse:
            printLine(stderr, server_texts::kPortInUse);
            return kPortInUse;
        case StartOutcome::Started:
            break;
    }
    printLine(stdout, QString(server_texts::kTitle + u' ' + server.localIP() + u':' +
                              QString::number(server.localPort())));

    TerminationSignal termination;
    bool shuttingDown = false;
    QObject::connect(&termination, &TerminationSignal::received, [&] {
        if (std::exchange(shuttingDown, true)) {
            return;
        }
        server.shutdown();
        exitAfterFlush([&endpoints] { return endpoints.lingeringSocketCount(); }, kFlushBoundMs,
                       kOk);
    });
    return QCoreApplication::exec();
}

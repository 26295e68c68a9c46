#pragma once

#include "client/connection/ClientConnection.h"
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/WindowLikeSurface.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/files/MemoryFileStore.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeClock.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace voxen::fuzz {

// The program directory on disk, made empty once per process and never written: the settings
// files and the daily log live in the rig's memory, so an input costs no file system calls, and
// the log commands still meet a real folder. The process id keeps runs side by side apart.
inline const QString& programDirectory(const QString& name) {
    static const QString path = [&name] {
        const QString made = QDir::temp().filePath(
            name + u'-' + QString::number(QCoreApplication::applicationPid()));
        QDir dir(made);
        FUZZ_CHECK(dir.removeRecursively() && dir.mkpath(QStringLiteral(".")));
        return made;
    }();
    return path;
}

// The client's connection over a fake endpoint, with the conversation in a fake view, the
// settings files and the daily log in memory under the program directory's paths.
struct ClientRig {
    explicit ClientRig(const QString& programDirectory) : directory(programDirectory) {
        conversation.clear();
        endpoint().setLocalIP(QStringLiteral("192.168.0.11"));
    }

    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*endpointOwner); }

    // The plain text of one paragraph of the view.
    QString paragraph(qint64 index) const {
        QString text;
        for (const TextRun& run : view.paragraphRuns(index)) {
            text += run.text;
        }
        return text;
    }

    QString directory;
    MemoryFileStore files;
    ClientSettings settings{
        ProfileFile(QDir(directory).filePath(kClientSettingsFile.toString()), files)};
    FakeSocketEndpointFactory factory;
    std::unique_ptr<SocketEndpoint> endpointOwner = factory.createEndpoint();
    FakeRichTextView view;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    DailyLog log{clock, directory, files};
    Conversation conversation{view, log, ColourScheme{}};
    WindowLikeSurface surface;
    ClientConnection connection{*endpointOwner, settings, conversation, surface};
};

}  // namespace voxen::fuzz

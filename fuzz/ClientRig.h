#pragma once

#include "client/connection/ClientConnection.h"
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/WindowLikeSurface.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeTimer.h"

#include <QCoreApplication>
#include <QDir>

#include <memory>

namespace voxen::fuzz {

// One program directory per process for the whole run, emptied before each input: libFuzzer
// ends a timed run with _Exit in the middle of an input, which would strand one made per input.
// The process id keeps runs of the same target side by side apart.
inline QString emptiedDirectory(const QString& name) {
    const QString path =
        QDir::temp().filePath(name + u'-' + QString::number(QCoreApplication::applicationPid()));
    QDir dir(path);
    FUZZ_CHECK(dir.removeRecursively() && dir.mkpath(QStringLiteral(".")));
    return path;
}

// The client's connection over a fake endpoint, with the conversation in a fake view, the
// settings files and the daily log in the program directory.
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
    ClientSettings settings{ProfileFile(QDir(directory).filePath(kClientSettingsFile.toString()))};
    FakeSocketEndpointFactory factory;
    std::unique_ptr<SocketEndpoint> endpointOwner = factory.createEndpoint();
    FakeRichTextView view;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    DailyLog log{clock, directory};
    Conversation conversation{view, log, ColourScheme{}};
    WindowLikeSurface surface;
    ClientConnection connection{*endpointOwner, settings, conversation, surface};
};

}  // namespace voxen::fuzz

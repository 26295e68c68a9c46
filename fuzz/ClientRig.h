#pragma once

#include "client/core/ChatClient.h"
#include "client/surfaces/YesNoQuestion.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/WindowLikeSurface.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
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

// A question answered as set.
class AnsweringQuestion final : public YesNoQuestion {
public:
    bool ask(const QString&, const QString&) override { return answer; }
    bool answer = true;
};

// The whole client over a fake endpoint and a fake browser, with the conversation in a fake view,
// the settings files and the daily log in memory under the program directory's paths, and the
// window's boxes stood in for by WindowLikeSurface.
struct ClientRig {
    explicit ClientRig(const QString& programDirectory) : directory(programDirectory) {
        endpoint().setLocalIP(QStringLiteral("192.168.0.11"));
        // As the window wires its boxes.
        QObject::connect(&client, &ChatClient::typingLimitChanged,
                         [this](int limit) { surface.setTypingLimit(limit); });
        surface.onOneLineChanged = [this] { client.keys().oneLineTextChanged(); };
    }

    // What the window runs once a key press is over: the Enter a hand-over posted.
    void finishKeyPress() {
        if (surface.takePendingEnter()) {
            client.keys().keyPressed(InputBox::OneLine,
                                     KeyStroke{Qt::Key_Return, Qt::NoModifier, 0, false});
        }
    }

    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*endpointOwner); }
    ClientConnection& connection() { return client.connection(); }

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
    FakeSocketEndpointFactory factory;
    std::unique_ptr<SocketEndpoint> endpointOwner = factory.createEndpoint();
    FakeRichTextView view;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    FakeDesktopEdges desktop;
    FakeServiceBrowser browser;
    WindowLikeSurface surface;
    AnsweringQuestion question;
    ChatClient client{{*endpointOwner, desktop, clock, view, browser, directory, files},
                      {surface, surface, surface, question}};
};

}  // namespace voxen::fuzz

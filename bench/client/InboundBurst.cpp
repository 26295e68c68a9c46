#include "InboundBurst.h"

#include "BurstPeer.h"
#include "render/ResidentMemory.h"

#include "client/connection/ClientConnection.h"
#include "client/render/ConversationLine.h"
#include "client/render/LineComposer.h"
#include "client/settings/ColourScheme.h"
#include "client/window/ClientWindow.h"
#include "common/ShiftJis.h"
#include "platform/QtSocketEndpoint.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/discovery/FakeServiceBrowser.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/Clock.h"
#include "protocol/Framing.h"
#include "protocol/ServerBody.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <utility>

namespace voxen::bench {

namespace {

// The render benchmark's view is 700 x 450; the input line goes below it.
constexpr int kViewWidth = 700;
constexpr int kViewHeight = 450;
constexpr int kConnectMs = 5000;
constexpr int kBurstMs = 300000;
// Lines the peer frames at a time when it frames them as it goes.
constexpr qint64 kChunkLines = 10000;

QByteArray framedBurst(const std::vector<QString>& lines) {
    QByteArray burst;
    for (const QString& line : lines) {
        burst += wire::frame(toShiftJis(line));
    }
    return burst;
}

BurstPeer::Chunks wholeBurst(const std::vector<QString>& lines) {
    return [burst = framedBurst(lines)]() mutable { return std::exchange(burst, QByteArray()); };
}

BurstPeer::Chunks framedAsSent(qint64 count, LineAt lineAt) {
    return [count, lineAt = std::move(lineAt), next = qint64{0}]() mutable {
        QByteArray chunk;
        for (const qint64 end = std::min(count, next + kChunkLines); next < end; ++next) {
            chunk += wire::frame(toShiftJis(lineAt(next)));
        }
        return chunk;
    };
}

QString joinedText(const std::vector<TextRun>& runs) {
    QString text;
    for (const TextRun& run : runs) {
        text += run.text;
    }
    return text;
}

// Runs the event loop until done() holds or the time is up. With a document, done() is checked
// whenever its paragraph count changes; without, every millisecond.
bool runUntil(const std::function<bool()>& done, int ms, QTextDocument* watched = nullptr) {
    if (done()) {
        return true;
    }
    QEventLoop loop;
    const auto check = [&] {
        if (done()) {
            loop.quit();
        }
    };
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer poll;
    if (watched != nullptr) {
        QObject::connect(watched, &QTextDocument::blockCountChanged, &loop, check);
    } else {
        QObject::connect(&poll, &QTimer::timeout, &loop, check);
        poll.start(1);
    }
    deadline.start(ms);
    loop.exec();
    return done();
}

// True when one of the view's last paragraphs reads as expected.
bool endsWith(const QtRichTextView& view, const QString& expected) {
    for (qint64 p = view.paragraphCount() - 1; p >= 0 && p >= view.paragraphCount() - 3; --p) {
        if (joinedText(view.paragraphRuns(p)) == expected) {
            return true;
        }
    }
    return false;
}

// Heap memory freed by then is handed back first, so that what the burst left behind as garbage
// between live blocks does not count as held.
long heldKb() {
    malloc_trim(0);
    return residentKb();
}

bool deliver(BurstPeer::Chunks chunks, qint64 count, const QString& lastLine,
             const QByteArray& settings, BurstCost& cost, QString& failure) {
    BurstPeer peer(std::move(chunks));
    if (peer.port() == 0) {
        failure = QStringLiteral("no four-digit port was free on 127.0.0.1");
        return false;
    }
    QtSocketEndpointFactory endpoints;
    const std::unique_ptr<SocketEndpoint> endpoint = endpoints.createEndpoint();
    QTemporaryDir directory;
    QFile ini(directory.filePath(QStringLiteral("vxc.ini")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[Settings]\r\n" + settings) < 0) {
        failure = QStringLiteral("vxc.ini could not be written");
        return false;
    }
    ini.close();
    FakeDesktopEdges desktop;
    desktop.front = FrontWindow::Other;  // as while the user works in another program
    FakeServiceBrowser browser;
    const SystemClock clock;
    ClientWindow window(*endpoint, desktop, browser, clock, directory.path());
    window.show();
    window.resize(kViewWidth, kViewHeight + window.input()->height());
    QApplication::processEvents();

    window.connection().runConnectCommand(QStringLiteral("127.0.0.1:%1:bench").arg(peer.port()));
    if (!runUntil([&] { return peer.registered(); }, kConnectMs)) {
        failure = QStringLiteral("the client did not register with the peer");
        return false;
    }
    QApplication::processEvents();
    QTextDocument* document = window.view().widget()->document();
    const QByteArray lastBody = toShiftJis(lastLine);
    const QString last = joinedText(
        composeLine(serverLine(wire::readServerBody(lastBody)).value(), ColourScheme(), false)
            .runs);
    const qint64 before = window.view().paragraphCount();
    // Every line shown raises one change, whatever the view lets go meanwhile.
    std::size_t shown = 0;
    QObject::connect(&window.view(), &RichTextView::changed, [&shown] { ++shown; });
    const long residentBefore = heldKb();
    QElapsedTimer timer;
    timer.start();
    peer.go();
    const auto lines = static_cast<std::size_t>(count);
    const bool arrived = runUntil([&] { return shown >= lines; }, kBurstMs, document);
    QApplication::processEvents();  // the last arrival painted too, as the floor's is
    cost.nanoseconds = timer.nsecsElapsed();
    cost.residentEndKb = residentKb();
    cost.residentKb = heldKb() - residentBefore;
    cost.paragraphsAdded = window.view().paragraphCount() - before;
    cost.linesHeld = window.view().paragraphCount() - 1;
    if (!arrived || !peer.sentAll() || shown != lines || !endsWith(window.view(), last)) {
        failure = QStringLiteral("%1 of %2 lines reached the view, the last %3")
                      .arg(shown)
                      .arg(count)
                      .arg(endsWith(window.view(), last) ? "as sent" : "not as sent");
        return false;
    }
    return true;
}

}  // namespace

bool deliverBurst(const std::vector<QString>& lines, const QByteArray& settings, BurstCost& cost,
                  QString& failure) {
    return deliver(wholeBurst(lines), static_cast<qint64>(lines.size()), lines.back(), settings,
                   cost, failure);
}

bool deliverLines(qint64 count, const LineAt& lineAt, const QByteArray& settings, BurstCost& cost,
                  QString& failure) {
    return deliver(framedAsSent(count, lineAt), count, lineAt(count - 1), settings, cost, failure);
}

double inboundLinesPerSecond(const std::vector<QString>& lines, QString& failure) {
    BurstCost cost;
    if (!deliverBurst(lines, "MaxLines=0\r\n", cost, failure)) {
        return 0;
    }
    if (cost.paragraphsAdded != static_cast<qint64>(lines.size())) {
        failure = QStringLiteral("%1 of %2 lines reached the view")
                      .arg(cost.paragraphsAdded)
                      .arg(lines.size());
        return 0;
    }
    return static_cast<double>(lines.size()) * 1e9 / static_cast<double>(cost.nanoseconds);
}

}  // namespace voxen::bench

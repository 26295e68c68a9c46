#pragma once

#include "client/connection/ClientConnection.h"
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "client/settings/ClientSettings.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"
#include "tests/client/FakeInputSurface.h"

#include <QFile>
#include <QTemporaryDir>

namespace voxen::testing {

// The connection over the fake endpoint, a fake view, fake input boxes and a temporary program
// directory.
struct ConnectionRig {
    ConnectionRig() {
        conversation.clear();
        QObject::connect(&connection, &ClientConnection::titleRequested,
                         [this](FreeTitle title) { titles.append(freeTitleText(title)); });
        QObject::connect(&connection, &ClientConnection::lengthLimitChanged,
                         [this](int limit) { limits.append(limit); });
        endpoint().setLocalIP(u"127.0.0.9"_qs);
    }

    // The lines drawn since the last mark.
    QStringList shown() const { return drawnLines().mid(mark); }
    void markShown() { mark = drawnLines().size(); }

    QString iniPath() const { return dir.filePath(u"vxc.ini"_qs); }
    void writeIni(const QByteArray& content) const {
        QFile file(iniPath());
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    // The file's lines as stored, quotes included.
    QStringList iniLines() const { return fileLines(iniPath()); }

    // Connected to 127.0.0.1:2000 as Taro, with what the server sent since.
    void connectAs(const QString& command = u"127.0.0.1:2000:Taro"_qs) {
        connection.runConnectCommand(command);
        endpoint().completeConnect();
        endpoint().clearSent();
        markShown();
    }

    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*endpointOwner); }

    QTemporaryDir dir;
    ClientSettings settings{ProfileFile(dir.filePath(u"vxc.ini"_qs))};
    FakeSocketEndpointFactory factory;
    std::unique_ptr<SocketEndpoint> endpointOwner = factory.createEndpoint();
    FakeRichTextView view;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    DailyLog log{clock, dir.path()};
    Conversation conversation{view, log, distinctColours()};
    FakeInputSurface surface;
    ClientConnection connection{*endpointOwner, settings, conversation, surface, surface};
    QStringList titles;
    QList<int> limits;
    qsizetype mark = 0;

private:
    QStringList drawnLines() const {
        QStringList lines = view.text().split(u"\r\n"_qs);
        lines.removeLast();
        return lines;
    }
};

}  // namespace voxen::testing

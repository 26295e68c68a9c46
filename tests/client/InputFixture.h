#pragma once

#include "client/connection/ClientConnection.h"
#include "client/input/EnterDispatcher.h"
#include "client/input/InputHistory.h"
#include "client/input/InputKeys.h"
#include "client/links/LogOpener.h"
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "client/targeting/FixedTargeting.h"
#include "client/targeting/TargetingPorts.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"
#include "tests/client/FakeInputSurface.h"
#include "tests/client/FakeYesNoQuestion.h"
#include "tests/support/Printers.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen::testing {

// The input logic over the fake endpoint, a fake view and a temporary program directory, with
// the real connection behind it; the fake surface stands in for the window and its title.
class InputFixture : public ::testing::Test, private TargetingPorts {
protected:
    InputFixture() {
        conversation.clear();
        markShown();
    }

    // Connected, registered and holding the rows of the given roster dump.
    void connectWithRoster(const QByteArray& rosterDump) {
        enter(u"127.0.0.1:2000:Taro"_qs);
        endpoint().completeConnect();
        const QByteArray arrival = "\r\nmax;150\r\n" + rosterDump;
        endpoint().receive(arrival);
        endpoint().clearSent();
        markShown();
    }
    // Slot 1 Taro, slot 2 free, slot 3 Hanako.
    void connectWithThreeSlots() {
        connectWithRoster(
            "\r\ncom;1;127.0.0.1;Taro\r\n\r\ncom;2; Listen ;\r\n\r\ncom;3;127.0.0.5;Hanako\r\n");
    }

    // The text typed into the one-line box, then Enter.
    void enter(const QString& text) {
        surface.setText(InputBox::OneLine, text);
        dispatcher.dispatch();
    }

    // The lines shown since the last mark.
    QStringList shown() const { return allLines().mid(m_mark); }
    void markShown() { m_mark = allLines().size(); }

    QString iniPath() const { return dir.filePath(u"vxc.ini"_qs); }
    QString colourPath() const { return dir.filePath(u"color.ini"_qs); }
    void writeIni(const QByteArray& content) const {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray fileBytes(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    FakeSocketEndpoint& endpoint() { return static_cast<FakeSocketEndpoint&>(*m_endpoint); }

    QTemporaryDir dir;
    ClientSettings settings{ProfileFile(dir.filePath(u"vxc.ini"_qs))};
    FakeSocketEndpointFactory factory;

private:
    std::unique_ptr<SocketEndpoint> m_endpoint = factory.createEndpoint();

protected:
    FakeRichTextView view;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(12, 0))};
    DailyLog log{clock, dir.path()};
    Conversation conversation{view, log, distinctColours()};
    FakeDesktopEdges desktop;
    FakeYesNoQuestion question;
    FakeInputSurface surface;
    ClientConnection connection{*m_endpoint, settings, conversation, surface, surface};
    FixedTargeting fixedTarget{settings, surface, surface, *this};
    InputHistory history;
    LogOpener logOpener{dir.path(), desktop, question};
    EnterDispatcher dispatcher{{settings, ProfileFile(dir.filePath(u"color.ini"_qs)), surface,
                                surface, surface, conversation, connection, desktop, fixedTarget,
                                history, logOpener, question, [this] { ++surface.exits; }}};
    InputKeys keys{surface, surface, view, dispatcher, fixedTarget, history};

private:
    bool isSlotOpen(int slot) const override { return connection.roster().isOpen(slot); }
    void showNotice(QStringView text) override { conversation.showNotice(text); }

    QStringList allLines() const {
        QStringList lines = view.text().split(u"\r\n"_qs);
        lines.removeLast();
        return lines;
    }

    qsizetype m_mark = 0;
};

}  // namespace voxen::testing

// The client without its window, over fakes and the boxes' stand-in, on a QCoreApplication: what
// the core itself decides at start, at the end, and between the connection, the targeting, the
// title and the servers found on the local network.
#include "client/ClientTexts.h"
#include "client/core/ChatClient.h"
#include "client/title/TitleTexts.h"
#include "fuzz/ClientRig.h"
#include "platform/SocketEndpoint.h"
#include "protocol/LanService.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

const QString kPrompt = client_texts::kConnectPromptTitle.toString();

struct CoreRig {
    CoreRig() {
        QObject::connect(&rig.client, &ChatClient::typingLimitChanged,
                         [this](int limit) { typingLimits.append(limit); });
        QObject::connect(&rig.client, &ChatClient::exitRequested, [this] { ++exits; });
    }

    void enter(const QString& text) {
        rig.surface.setText(InputBox::OneLine, text);
        rig.client.keys().keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_Return, {}, 0, false});
    }
    // Connected, slots 1 and 3 taken, with this length limit.
    void connect(int limit = 150) {
        enter(u"127.0.0.1:2000:Taro"_qs);
        rig.endpoint().completeConnect();
        rig.endpoint().receive(
            QByteArray("\r\nmax;" + QByteArray::number(limit) +
                       "\r\n\r\ncom;1;10.0.0.1;Taro\r\n\r\ncom;3;10.0.0.3;Hanako\r\n"));
        rig.factory.flushEvents();
    }
    int fixed() const { return rig.client.settings().read(client_settings::kFixedTarget, -1); }

    FakeServiceBrowser& browser() { return rig.browser; }
    // The lines shown since the last mark; the view's last paragraph is the empty one after the
    // last line.
    QStringList shown() const {
        QStringList lines;
        for (qint64 i = mark; i < rig.view.paragraphCount() - 1; ++i) {
            lines.append(rig.paragraph(i));
        }
        return lines;
    }
    void markShown() { mark = rig.view.paragraphCount() - 1; }
    QString oneLine() const { return rig.surface.text(InputBox::OneLine); }
    void store(StringSetting setting, QStringView value) {
        ASSERT_TRUE(rig.client.settings().write(setting, value));
    }

    QTemporaryDir dir;
    fuzz::ClientRig rig{dir.path()};
    QList<int> typingLimits;
    int exits = 0;
    qint64 mark = 0;
};

// A server on one interface, as the browser reports it.
FoundService server(const QString& id, const QString& address, quint16 port, int users = 2) {
    return {id, u"Voxen - Server on "_qs + id.section(u'/', 0, 0), address, port,
            lan::serviceTxt({users, 10, 150})};
}

const FoundService kAlphaOnLo = server(u"alpha/lo"_qs, u"127.0.0.1"_qs, 4567);
const FoundService kAlphaOnEth = server(u"alpha/eth0"_qs, u"127.0.0.1"_qs, 4567);
const FoundService kBeta = server(u"beta/lo"_qs, u"127.0.0.2"_qs, 2000, 0);
const QString kAlphaFound =
    u"*** LAN上のサーバ: 127.0.0.1:4567 (Voxen - Server on alpha 2/10人) ***"_qs;
const QString kBetaFound =
    u"*** LAN上のサーバ: 127.0.0.2:2000 (Voxen - Server on beta 0/10人) ***"_qs;
const QString kAlphaGone = u"*** LAN上のサーバがなくなりました: 127.0.0.1:4567 ***"_qs;

TEST(ChatClient, StartOffersTheClipboardsConnectCommandAndAsksForOneInTheTitle) {
    CoreRig core;
    core.rig.desktop.clipboard = u"192.168.0.5:2000:Taro"_qs;
    core.rig.client.start();
    EXPECT_EQ(core.rig.surface.text(InputBox::OneLine), u"192.168.0.5:2000:Taro"_qs);
    EXPECT_EQ(core.rig.surface.title(), kPrompt);
    EXPECT_TRUE(core.rig.client.connection().isClosed());
}

TEST(ChatClient, EachReceivedLimitSetsTheTypingLimitItAllows) {
    const struct {
        int received;
        int typing;
    } cases[] = {{0, 32767}, {100, 150}, {150, 150}, {300, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.received);
        CoreRig core;
        core.connect(c.received);
        EXPECT_EQ(core.typingLimits, QList<int>{c.typing});
    }
}

TEST(ChatClient, FixingAndReleasingATargetShowAndClearTheStatusInTheTitle) {
    CoreRig core;
    core.connect();
    ASSERT_EQ(core.rig.surface.title(), client_texts::kTitle.toString());
    core.enter(u"/fixed 3"_qs);
    EXPECT_EQ(core.fixed(), 3);
    EXPECT_EQ(core.rig.surface.title(), title_texts::fixedStatus(3));
    EXPECT_FALSE(core.rig.client.isTitleFree());
    core.enter(u"/fixed"_qs);
    EXPECT_EQ(core.fixed(), 0);
    EXPECT_EQ(core.rig.surface.title(), client_texts::kTitle.toString());
    EXPECT_TRUE(core.rig.client.isTitleFree());
}

TEST(ChatClient, TheEndForgetsTheTargetClosesTheConnectionAndTheHelp) {
    CoreRig core;
    core.connect();
    core.enter(u"/fixed 1"_qs);
    ASSERT_EQ(core.fixed(), 1);
    core.rig.client.close();
    EXPECT_EQ(core.fixed(), 0);
    EXPECT_TRUE(core.rig.client.connection().isClosed());
    EXPECT_EQ(core.rig.endpoint().localPort(), 0);
    EXPECT_EQ(core.rig.desktop.helpClosed, 1);
}

TEST(ChatClient, ExitAsksTheWindowToEndAndLeavesTheInputAsItIs) {
    CoreRig core;
    core.enter(u"/exit"_qs);
    EXPECT_EQ(core.exits, 1);
    EXPECT_EQ(core.rig.surface.text(InputBox::OneLine), u"/exit"_qs);
}

TEST(ChatClientLan, StartLooksForVoxenServersAndTellsEachServerOnceWithItsOccupancy) {
    CoreRig core;
    core.rig.client.start();
    ASSERT_TRUE(core.browser().isBrowsing());
    EXPECT_EQ(core.browser().browsingType(), u"_voxen._tcp"_qs);
    core.markShown();
    core.browser().find(kAlphaOnLo);
    EXPECT_EQ(core.shown(), QStringList{kAlphaFound});
    core.markShown();
    // A new count of users, and the same server on another interface, are no news.
    core.browser().find(server(u"alpha/lo"_qs, u"127.0.0.1"_qs, 4567, 3));
    core.browser().find(kAlphaOnEth);
    EXPECT_EQ(core.shown(), QStringList());
    core.browser().find(kBeta);
    EXPECT_EQ(core.shown(), QStringList{kBetaFound});
}

TEST(ChatClientLan, AServerIsToldGoneOnceWhenTheLastOfItsIdsGoes) {
    CoreRig core;
    core.rig.client.start();
    core.browser().find(kAlphaOnLo);
    core.browser().find(kAlphaOnEth);
    core.markShown();
    core.browser().lose(kAlphaOnLo.id);
    EXPECT_EQ(core.shown(), QStringList()) << "still seen on the other interface";
    core.browser().lose(kAlphaOnEth.id);
    core.browser().lose(kAlphaOnEth.id);
    core.browser().lose(u"never/found"_qs);
    EXPECT_EQ(core.shown(), QStringList{kAlphaGone});
    core.markShown();
    core.browser().find(kAlphaOnLo);
    EXPECT_EQ(core.shown(), QStringList{kAlphaFound}) << "back after it was told gone";
}

TEST(ChatClientLan, AnIdThatMovesToAnotherPortIsTheOldServerGoneAndANewOneFound) {
    CoreRig core;
    core.rig.client.start();
    core.browser().find(kAlphaOnLo);
    core.markShown();
    core.browser().find(server(u"alpha/lo"_qs, u"127.0.0.1"_qs, 4568));
    EXPECT_EQ(core.shown(),
              (QStringList{
                  u"*** LAN上のサーバがなくなりました: 127.0.0.1:4567 ***"_qs,
                  u"*** LAN上のサーバ: 127.0.0.1:4568 (Voxen - Server on alpha 2/10人) ***"_qs}));
}

TEST(ChatClientLan, AServiceWhoseRecordIsNotOursIsPassedOver) {
    const TxtRecord records[] = {
        {{"txtvers", "2"}, {"users", "1"}, {"max", "10"}, {"strmax", "150"}},
        {{"txtvers", "1"}, {"users", "1"}, {"max", "10"}},
        {},
    };
    for (const TxtRecord& txt : records) {
        SCOPED_TRACE(txt.size());
        CoreRig core;
        core.rig.client.start();
        core.markShown();
        core.browser().find({u"other/lo"_qs, u"Printer"_qs, u"127.0.0.1"_qs, 631, txt});
        core.browser().lose(u"other/lo"_qs);
        EXPECT_EQ(core.shown(), QStringList());
        EXPECT_EQ(core.oneLine(), QString()) << "not offered";
        core.browser().find(kAlphaOnLo);
        EXPECT_EQ(core.oneLine(), u"127.0.0.1:4567"_qs) << "the first of ours is offered";
    }
}

TEST(ChatClientLan, ConnectedItStopsLookingAndTellsNothingThatStillArrives) {
    CoreRig core;
    core.rig.client.start();
    core.browser().find(kAlphaOnLo);
    core.connect();
    EXPECT_FALSE(core.browser().isBrowsing());
    EXPECT_EQ(core.browser().stopCount(), 1);
    core.markShown();
    emit core.browser().serviceFound(kBeta);
    emit core.browser().serviceLost(kAlphaOnLo.id);
    EXPECT_EQ(core.shown(), QStringList());
}

TEST(ChatClientLan, EveryEndOfAConnectionLooksAgainAndTellsWhatIsThereAnew) {
    const struct {
        const char* end;
        std::function<void(CoreRig&)> run;
    } ends[] = {
        {"the disconnect command", [](CoreRig& core) { core.enter(u"/disconnect"_qs); }},
        {"the peer closes", [](CoreRig& core) { core.rig.endpoint().peerCloses(); }},
        {"an error",
         [](CoreRig& core) { core.rig.endpoint().raiseError(SocketErrorNumber::ConnectionReset); }},
    };
    for (const auto& c : ends) {
        SCOPED_TRACE(c.end);
        CoreRig core;
        core.rig.client.start();
        core.browser().find(kAlphaOnLo);
        core.connect();
        ASSERT_FALSE(core.browser().isBrowsing());
        c.run(core);
        core.rig.factory.flushEvents();
        EXPECT_TRUE(core.browser().isBrowsing());
        EXPECT_EQ(core.browser().startCount(), 2);
        core.markShown();
        core.browser().find(kAlphaOnLo);
        core.browser().lose(kAlphaOnLo.id);
        EXPECT_EQ(core.shown(), (QStringList{kAlphaFound, kAlphaGone}));
    }
}

TEST(ChatClientLan, AFailedConnectLeavesTheLookAsItWas) {
    const struct {
        const char* failure;
        QString line;
        std::function<void(CoreRig&)> run;
    } failures[] = {
        {"no port to connect to", u"127.0.0.1:0:Taro"_qs, [](CoreRig&) {}},
        {"refused", u"127.0.0.1:2000:Taro"_qs,
         [](CoreRig& core) {
             core.rig.endpoint().raiseError(SocketErrorNumber::ConnectionRefused);
         }},
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.failure);
        CoreRig core;
        core.rig.client.start();
        core.browser().find(kAlphaOnLo);
        core.enter(c.line);
        c.run(core);
        core.rig.factory.flushEvents();
        ASSERT_TRUE(core.rig.client.connection().isClosed());
        EXPECT_TRUE(core.browser().isBrowsing());
        EXPECT_EQ(core.browser().startCount(), 1);
        EXPECT_EQ(core.browser().stopCount(), 0);
        core.markShown();
        core.browser().find(kAlphaOnEth);
        core.browser().lose(kAlphaOnLo.id);
        core.browser().lose(kAlphaOnEth.id);
        EXPECT_EQ(core.shown(), QStringList{kAlphaGone}) << "known from before the attempt";
    }
}

TEST(ChatClientLan, TheFirstServerFoundFillsTheEmptyInputOnlyWhereAnEmptyEnterConnectsNowhere) {
    using namespace client_settings;
    const QString found = u"127.0.0.1:4567"_qs;
    const QString offer = u"192.168.0.5:2000"_qs;
    const QString host = u"\"10.0.0.9\""_qs;
    const QString port = u"2000"_qs;
    const QString notSet = u"未設定"_qs;
    const QString junk = u"hello"_qs;
    const QString typed = u"hel"_qs;
    const QString draft = u"a\r\nb"_qs;
    const QString none;
    const struct Case {
        const char* what;
        QString host;  // stored, when not empty
        QString port;
        QString clipboard;
        QString oneLine;                   // what the user leaves in the one-line box after start
        std::optional<QString> multiLine;  // the multi-line box shown with this text
        QString filled;
    } cases[] = {
        // clang-format off
        {"nothing stored",        none,   none, none,  none,  {},    found},
        {"a port, no host key",   none,   port, none,  none,  {},    found},
        {"a port, the default",   notSet, port, none,  none,  {},    found},
        {"a host, no port",       host,   none, none,  none,  {},    found},
        {"junk on the clipboard", none,   none, junk,  none,  {},    found},
        {"a host and a port",     host,   port, none,  none,  {},    none},
        {"typed text",            none,   none, none,  typed, {},    typed},
        {"multi-line box shown",  none,   none, none,  none,  none,  none},
        {"a multi-line draft",    none,   none, none,  none,  draft, none},
        {"the clipboard's offer", none,   none, offer, offer, {},    offer},
        {"the offer, cleared",    none,   none, offer, none,  {},    none},
        // clang-format on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoreRig core;
        if (!c.host.isEmpty()) {
            core.store(kRemoteHost, c.host);
        }
        if (!c.port.isEmpty()) {
            core.store(kPort, c.port);
        }
        core.rig.desktop.clipboard = c.clipboard;
        core.rig.client.start();
        core.rig.surface.type(InputBox::OneLine, c.oneLine);
        if (c.multiLine) {
            core.rig.surface.switchInputMode(InputBox::OneLine);
            core.rig.surface.type(InputBox::MultiLine, *c.multiLine);
        }
        core.browser().find(kAlphaOnLo);
        EXPECT_EQ(core.oneLine(), c.filled);
        if (c.multiLine) {
            EXPECT_EQ(core.rig.surface.text(InputBox::MultiLine), *c.multiLine);
        }
    }
}

TEST(ChatClientLan, OnlyTheFirstServerOfTheRunIsOffered) {
    const struct {
        const char* what;
        QString typedAtFirst;
        QString filledFirst;
    } cases[] = {
        {"the first offered, then cleared", {}, u"127.0.0.1:4567"_qs},
        {"typed text kept at the first, then cleared", u"hel"_qs, u"hel"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CoreRig core;
        core.rig.client.start();
        core.rig.surface.type(InputBox::OneLine, c.typedAtFirst);
        core.browser().find(kAlphaOnLo);
        EXPECT_EQ(core.oneLine(), c.filledFirst);
        core.rig.surface.type(InputBox::OneLine, QString());
        core.browser().lose(kAlphaOnLo.id);
        core.browser().find(kBeta);
        core.browser().find(kAlphaOnLo);
        EXPECT_EQ(core.oneLine(), QString());
    }
}

TEST(ChatClientLan, TheOfferedServerConnectsWithEnter) {
    CoreRig core;
    core.rig.client.start();
    core.browser().find(kAlphaOnLo);
    ASSERT_EQ(core.oneLine(), u"127.0.0.1:4567"_qs);
    core.rig.client.keys().keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_Return, {}, 0, false});
    EXPECT_NE(core.rig.endpoint().state(), SocketState::Closed);
    EXPECT_EQ(core.rig.endpoint().remoteHost(), u"127.0.0.1"_qs);
    EXPECT_EQ(core.rig.endpoint().remotePort(), 4567);
}

TEST(ChatClientLan, TheEndOfTheProgramStopsTheLook) {
    CoreRig core;
    core.rig.client.start();
    core.rig.client.close();
    EXPECT_FALSE(core.browser().isBrowsing());
}

}  // namespace
}  // namespace voxen::testing

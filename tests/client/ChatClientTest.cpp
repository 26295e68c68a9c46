// The client without its window, over fakes and the boxes' stand-in, on a QCoreApplication: what
// the core itself decides at start, at the end, and between the connection, the targeting and
// the title.
#include "client/ClientTexts.h"
#include "client/core/ChatClient.h"
#include "client/title/TitleTexts.h"
#include "fuzz/ClientRig.h"
#include "tests/support/Printers.h"

#include <QTemporaryDir>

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

    QTemporaryDir dir;
    fuzz::ClientRig rig{dir.path()};
    QList<int> typingLimits;
    int exits = 0;
};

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

}  // namespace
}  // namespace voxen::testing

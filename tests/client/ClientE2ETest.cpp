// Real client windows on real endpoints, each from a loopback address of its own, talking
// through a real Vxsd.
#include "tests/client/ChatE2EFixture.h"
#include "tests/support/Printers.h"

namespace voxen::testing {
namespace {

using ClientE2ETest = ChatE2EFixture;

TEST_F(ClientE2ETest, ParticipantsTalkPubliclyAndPrivatelyThroughTheServer) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    Participant hanako(endpoints, u"127.0.0.3"_qs);
    Participant jiro(endpoints, u"127.0.0.4"_qs);
    Participant copycat(endpoints, u"127.0.0.5"_qs);

    taro.type(connectLine(u"Taro"_qs));
    hanako.type(connectLine(u"Hanako"_qs));
    const QStringList two{u"1 Taro(127.0.0.2)"_qs, u"2 Hanako(127.0.0.3)"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == two && hanako.rows() == two; }))
        << taro.rows().join(u'|') << " / " << hanako.rows().join(u'|') << server->output();

    taro.type(u"こんにちは〜"_qs);
    const QRegularExpression relayed(u"^\\d\\d:\\d\\d +Taro > こんにちは～$"_qs);
    ASSERT_TRUE(waitFor([&] { return taro.shows(relayed) && hanako.shows(relayed); }))
        << hanako.lines().join(u'\n');

    jiro.type(connectLine(u"Jiro"_qs));
    const QStringList three = two + QStringList{u"3 Jiro(127.0.0.4)"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == three && jiro.rows() == three; }));

    taro.type(u"/p 2 secret"_qs);
    const QString privateLine = u"Taro >>> secret >>> Hanako"_qs;
    ASSERT_TRUE(waitFor([&] { return taro.shows(privateLine) && hanako.shows(privateLine); }));
    // What the server relays after the private line reaches Jiro after it would have.
    hanako.type(u"after"_qs);
    ASSERT_TRUE(waitFor([&] { return jiro.shows(u"Hanako > after"_qs); }));
    EXPECT_FALSE(jiro.shows(u"secret"_qs));

    copycat.type(connectLine(u"Hanako"_qs));
    ASSERT_TRUE(waitFor([&] {
        return copycat.shows(u"*** ソケット2と同一のHNです ソケット4を強制的に閉じました ***"_qs);
    })) << copycat.lines().join(u'\n');
    const QStringList refused = three + QStringList{u"4 ( Listen )"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == refused && hanako.rows() == refused; }));

    hanako.type(u"/disconnect"_qs);
    EXPECT_EQ(hanako.state(), SocketState::Closed);
    EXPECT_TRUE(hanako.rows().isEmpty());
    ASSERT_TRUE(waitFor([&] { return taro.rows().value(1) == u"2 ( Listen )"_qs; }))
        << taro.rows().join(u'|');
    EXPECT_EQ(jiro.rows().value(1), u"2 ( Listen )"_qs);

    server->terminate();
    const QString down = u"*** サーバが落とされました ***"_qs;
    ASSERT_TRUE(waitFor([&] { return taro.shows(down) && jiro.shows(down); }))
        << taro.lines().join(u'\n');
    EXPECT_EQ(server->waitForExit(), 0);
}

}  // namespace
}  // namespace voxen::testing

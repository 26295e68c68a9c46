#include "server/ServerStart.h"
#include "tests/server/ServerFixture.h"

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;

class ServerStartTest : public ServerFixture {};

TEST_F(ServerStartTest, ChecksTheTextsAsksBeforeListeningAndTellsWhatFailed) {
    struct Case {
        const char* label;
        SettingsTexts texts;
        bool portTaken;
        StartOutcome outcome;
        bool asked;
        QList<qint64> listened;
    };
    const Case cases[] = {
        {"default boxes",
         {u"1103"_s, u"1200"_s, u"3"_s, u"10"_s, u"150"_s},
         false,
         StartOutcome::Started,
         true,
         {1103}},
        {"strMax below its range",
         {u"1103"_s, u"1200"_s, u"3"_s, u"10"_s, u"149"_s},
         false,
         StartOutcome::InvalidSettings,
         false,
         {}},
        {"empty ClientMax",
         {u"1103"_s, u"1200"_s, u"3"_s, u""_s, u"150"_s},
         false,
         StartOutcome::InvalidSettings,
         false,
         {}},
        {"port held by another program",
         {u"1103"_s, u"1200"_s, u"3"_s, u"10"_s, u"150"_s},
         true,
         StartOutcome::PortInUse,
         true,
         {}},
        {"port no endpoint can take",
         {u"70000"_s, u"1200"_s, u"3"_s, u"10"_s, u"150"_s},
         false,
         StartOutcome::PortInUse,
         true,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeSocketEndpointFactory fresh;
        FakeTimerFactory freshTimers;
        ChatServer s(fresh, freshTimers, clock, announcer, dir.path());
        fresh.setPortInUse(1103, c.portTaken);
        int asked = 0;
        bool listeningWhenAsked = false;
        const StartOutcome outcome = startFromSettings(s, {c.texts, true, false}, [&] {
            ++asked;
            listeningWhenAsked = s.slotState(0) == SocketState::Listening;
        });
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        EXPECT_FALSE(listeningWhenAsked);
        EXPECT_EQ(fresh.listenedPorts(), c.listened);
    }
}

TEST_F(ServerStartTest, TheRunningServerGoesByTheTypedTexts) {
    ASSERT_EQ(startFromSettings(server,
                                {{u"0"_s, u"0600"_s, u"07"_s, u"020"_s, u"00500"_s}, false, true}),
              StartOutcome::Started);
    // What the start path hands on beside the checked values: ClientMax as typed and the two
    // check boxes.
    EXPECT_EQ(server.config().clientMaxAsEntered, u"020"_s);
    EXPECT_FALSE(server.config().observeFlag);
    EXPECT_TRUE(server.config().errorLog);

    // Both relay parts go by the config's strMax: the limit each client is told, and the longest
    // message taken (2 × 500 + 10 bytes).
    FakeSocketEndpoint* taro = connectClient();
    ASSERT_NE(taro, nullptr);
    EXPECT_EQ(taro->readBufferCap(), 1011);
    taro->receive("com;192.168.0.11;Taro");
    ASSERT_GE(taro->sent().size(), 2);
    EXPECT_EQ(taro->sent().at(1), "\r\nmax;500\r\n");
    taro->clearSent();
    taro->receive(QByteArray("mes;").append(QByteArray(1006, 'a')));
    EXPECT_EQ(taro->state(), SocketState::Connected);
    EXPECT_EQ(taro->sent().size(), 1);
    taro->receive(QByteArray("mes;").append(QByteArray(1007, 'a')));
    EXPECT_EQ(taro->state(), SocketState::Closed);
}

}  // namespace
}  // namespace voxen::testing

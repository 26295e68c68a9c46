#include "tests/server/ServerFixture.h"

#include "server/relay/ServerNotices.h"

namespace voxen::testing {
namespace {

using namespace Qt::StringLiterals;
using Frames = QList<QByteArray>;

class InboundTest : public ServerFixture {};

TEST_F(InboundTest, WorkedExampleByteForByte) {
    start();
    at(10, 15);
    FakeSocketEndpoint* a = connectClient();
    ASSERT_NE(a, nullptr);
    a->receive("com;192.168.0.11;Taro");
    EXPECT_EQ(a->sent(), (Frames{framed(u"syst;10:15 *** ソケット1に割り当てました ***"_s),
                                 "\r\nmax;150\r\n", "\r\ncom;1;192.168.0.11;Taro\r\n"}));
    a->clearSent();

    at(10, 16);
    FakeSocketEndpoint* b = connectClient();
    ASSERT_NE(b, nullptr);
    b->receive("com;192.168.0.12;Hanako");
    const QByteArray assigned = framed(u"syst;10:16 *** ソケット2に割り当てました ***"_s);
    EXPECT_EQ(a->sent(), (Frames{"\r\ncom;2;192.168.0.12;Hanako\r\n", assigned}));
    EXPECT_EQ(b->sent(), (Frames{assigned, "\r\nmax;150\r\n", "\r\ncom;1;192.168.0.11;Taro\r\n",
                                 "\r\ncom;2;192.168.0.12;Hanako\r\n"}));
    clearAllSent();

    at(10, 17);
    a->receive("mes;Hello");
    EXPECT_EQ(a->sent(), Frames{"\r\n10:17     Taro > Hello\r\n"});
    EXPECT_EQ(b->sent(), a->sent());
    clearAllSent();

    at(10, 18);
    b->receive("pri;1;Hi Taro");
    EXPECT_EQ(a->sent(), Frames{"\r\npri;10:18   Hanako >>> Hi Taro >>> Taro\r\n"});
    EXPECT_EQ(b->sent(), a->sent());
    clearAllSent();

    at(10, 19);
    a->peerCloses();
    EXPECT_EQ(b->sent(), (Frames{framed(u"syst;10:19 *** ソケット1を閉じました ***"_s),
                                 "\r\ncom;1; Listen ;\r\n"}));
    EXPECT_EQ(a->state(), SocketState::Closed);
    EXPECT_EQ(rows, (QStringList{u"1 ( Listen )"_s, u"2 Hanako(192.168.0.12)"_s}));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(InboundTest, RegistrationEdgeCases) {
    start();
    FakeSocketEndpoint* a = registerClient("192.168.0.11", "Ta;ro");
    EXPECT_EQ(rows.front(), u"1 Ta;ro(192.168.0.11)"_s);

    FakeSocketEndpoint* jp = connectClient();
    jp->receive(toShiftJis(u"com;192.168.0.12;ソ太郎"));
    EXPECT_EQ(jp->state(), SocketState::Connected);
    EXPECT_EQ(rows.at(1), u"2 ソ太郎(192.168.0.12)"_s);
    EXPECT_TRUE(a->sent().contains(toShiftJis(u"\r\ncom;2;192.168.0.12;ソ太郎\r\n")));
}

// Each refused input closes the sender's connection with its log line; the other clients
// receive nothing but the free entry.
struct Refusal {
    const char* label;
    QByteArray input;
    QString logText;
    QString reply;  // a notice to the sender, or empty
};

TEST_F(InboundTest, RefusalsCloseTheSenderAndFreeItsSlot) {
    const QByteArray longest = "mes;" + QByteArray(306, 'x');  // 310 bytes: handled
    const Refusal cases[] = {
        {"one byte over the length", longest + 'x', notices::lengthInvalid(3), {}},
        {"double-byte over the length",
         toShiftJis(QString(u"mes;" + QString(154, u'あ'))),
         notices::lengthInvalid(3),
         {}},
        {"pri without separator", "pri;2", notices::privateWithoutSeparator(3), {}},
        {"pri to slot 0", "pri;0;x", notices::privateWithoutSeparator(3), {}},
        {"pri beyond the slots", "pri;4;x", notices::privateWithoutSeparator(3), {}},
        {"pri with a sign", "pri;+1;x", notices::privateWithoutSeparator(3), {}},
        {"pri with letters", "pri;1a;x", notices::privateWithoutSeparator(3), {}},
        {"pri with an empty receiver", "pri;;x", notices::privateWithoutSeparator(3), {}},
        {"pri too long for a number",
         "pri;99999999999999999999;x",
         notices::privateWithoutSeparator(3),
         {}},
        {"com without separator", "com;192.168.0.13", notices::registrationWithoutSeparator(3), {}},
        {"name with CRLF",
         "com;192.168.0.13;x\r\n\r\nsyst;forged",
         notices::registrationWithoutSeparator(3),
         {}},
        {"address with LF", "com;192.168.0.13\n;x", notices::registrationWithoutSeparator(3), {}},
        {"name with NUL",
         QByteArray("com;192.168.0.13;a\0b", 20),
         notices::registrationWithoutSeparator(3),
         {}},
        {"name with ESC", "com;192.168.0.13;\x1b[2J", notices::registrationWithoutSeparator(3), {}},
        {"name with BEL", "com;192.168.0.13;a\x07", notices::registrationWithoutSeparator(3), {}},
        {"name with TAB", "com;192.168.0.13;a\tb", notices::registrationWithoutSeparator(3), {}},
        {"name with DEL", "com;192.168.0.13;a\x7f", notices::registrationWithoutSeparator(3), {}},
        {"address with ESC",
         "com;192.168.0.13\x1b;x",
         notices::registrationWithoutSeparator(3),
         {}},
        {"same address", "com;192.168.0.11;Other", notices::sameAddress(1, 3),
         notices::sameAddress(1, 3)},
        {"same handle name", "com;192.168.0.13;Taro", notices::sameHandleName(1, 3),
         notices::sameHandleName(1, 3)},
        {"empty handle name matches the free slot", "com;192.168.0.13;",
         notices::sameHandleName(3, 3), notices::sameHandleName(3, 3)},
        {"address of a free slot", "com; Listen ;x", notices::registrationWithoutSeparator(3), {}},
        {"address with a port and a name",
         "com;127.0.0.1:5813:Mallory;x",
         notices::registrationWithoutSeparator(3),
         {}},
        {"address beyond 255", "com;192.168.0.256;x", notices::registrationWithoutSeparator(3), {}},
        {"host name as address", "com;localhost;x", notices::registrationWithoutSeparator(3), {}},
        {"empty address", "com;;x", notices::registrationWithoutSeparator(3), {}},
        {"upper-case kind", "MES;hi", notices::unknownCommand(3), {}},
        {"no kind", "hello", notices::unknownCommand(3), {}},
        {"kind without semicolon", "mes", notices::unknownCommand(3), {}},
        {"random bytes", QByteArray("\x81\xff\x00\x12", 4), notices::unknownCommand(3), {}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.label);
        FakeSocketEndpointFactory fresh;
        FakeTimerFactory freshTimers;
        ChatServer s(fresh, freshTimers, clock, announcer, dir.path());
        QStringList lines;
        QObject::connect(&s, &ChatServer::logLine, [&](const QString& l) { lines.append(l); });
        ASSERT_TRUE(s.start({}, 0));
        FakeSocketEndpoint& l = *fresh.endpoints().front();
        FakeSocketEndpoint* taro = fresh.acceptedBy(l.peerConnects());
        taro->receive("com;192.168.0.11;Taro");
        FakeSocketEndpoint* hanako = fresh.acceptedBy(l.peerConnects());
        hanako->receive("com;192.168.0.12;Hanako");
        const RequestId offenderRequest = l.peerConnects();
        FakeSocketEndpoint* offender = fresh.acceptedBy(offenderRequest);
        for (FakeSocketEndpoint* e : fresh.endpoints()) {
            e->clearSent();
        }

        offender->receive(c.input);

        EXPECT_EQ(lines, QStringList{u"10:15 "_s + c.logText});
        EXPECT_EQ(offender->state(), SocketState::Closed);
        EXPECT_TRUE(fresh.peerDisconnected(offenderRequest));
        const Frames reply =
            c.reply.isEmpty() ? Frames{} : Frames{framed(u"syst;10:15 "_s + c.reply)};
        EXPECT_EQ(fresh.sentToPeer(offenderRequest), reply.isEmpty() ? QByteArray() : reply[0]);
        EXPECT_EQ(taro->sent(), Frames{"\r\ncom;3; Listen ;\r\n"});
        EXPECT_EQ(hanako->sent(), taro->sent());
    }
}

TEST_F(InboundTest, SlotsRegisterInAnyOrder) {
    start();
    FakeSocketEndpoint* first = connectClient();
    FakeSocketEndpoint* second = connectClient();
    second->receive("com;192.168.0.12;Hanako");
    first->receive("com;192.168.0.11;Taro");
    EXPECT_EQ(rows, (QStringList{u"1 Taro(192.168.0.11)"_s, u"2 Hanako(192.168.0.12)"_s}));
    EXPECT_EQ(first->sent().mid(3), (Frames{"\r\nmax;150\r\n", "\r\ncom;1;192.168.0.11;Taro\r\n",
                                            "\r\ncom;2;192.168.0.12;Hanako\r\n"}));
}

TEST_F(InboundTest, TheLongestMessageIsRelayed) {
    start();
    FakeSocketEndpoint* a = registerClient("192.168.0.11", "Taro");
    a->receive(QByteArray("mes;" + QByteArray(306, 'x')));
    ASSERT_EQ(a->sent().size(), 1);
    EXPECT_TRUE(a->sent().front().endsWith(QByteArray(QByteArray(306, 'x') + "\r\n")));
    EXPECT_TRUE(log.isEmpty());

    a->clearSent();
    a->receive(toShiftJis(QString(u"mes;" + QString(153, u'あ'))));  // 310 bytes, 157 characters
    EXPECT_EQ(a->state(), SocketState::Connected);
    EXPECT_EQ(a->sent().size(), 1);
}

TEST_F(InboundTest, ASecondRegistrationIsADuplicateOfItself) {
    start();
    FakeSocketEndpoint* a = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* b = registerClient("192.168.0.12", "Hanako");
    a->receive("com;192.168.0.11;Taro");
    EXPECT_EQ(log, QStringList{u"10:15 "_s + notices::sameAddress(1, 1)});
    EXPECT_EQ(a->state(), SocketState::Closed);
    EXPECT_EQ(b->sent(), Frames{"\r\ncom;1; Listen ;\r\n"});
    EXPECT_EQ(rows.front(), u"1 ( Listen )"_s);
}

// With every slot registered no row is free, yet the free row's address and empty name must
// still be refused when a registered client registers again; the address as no address at all.
struct FreeValue {
    const char* label;
    const char* input;
    QString notice;
};

void PrintTo(const FreeValue& c, std::ostream* out) {
    *out << c.input;
}

class FreeValuesWithoutAFreeSlot : public ServerFixture,
                                   public ::testing::WithParamInterface<FreeValue> {};

TEST_P(FreeValuesWithoutAFreeSlot, AreRefused) {
    start();
    FakeSocketEndpoint* a = registerClient("192.168.0.11", "Taro");
    FakeSocketEndpoint* b = registerClient("192.168.0.12", "Hanako");
    b->clearSent();
    a->receive(GetParam().input);
    EXPECT_EQ(log, QStringList{u"10:15 "_s + GetParam().notice});
    EXPECT_EQ(a->state(), SocketState::Closed);
    EXPECT_EQ(b->sent(), Frames{"\r\ncom;1; Listen ;\r\n"});
    EXPECT_EQ(rows.front(), u"1 ( Listen )"_s);
}

INSTANTIATE_TEST_SUITE_P(
    , FreeValuesWithoutAFreeSlot,
    ::testing::Values(FreeValue{"EmptyName", "com;192.168.0.13;", notices::sameHandleName(1, 1)},
                      FreeValue{"FreeAddress", "com; Listen ;Jiro",
                                notices::registrationWithoutSeparator(1)}),
    [](const ::testing::TestParamInfo<FreeValue>& p) { return std::string(p.param.label); });

TEST_F(InboundTest, MergedMessagesAreOneMessage) {
    start();
    FakeSocketEndpoint* a = registerClient("192.168.0.11", "Taro");
    a->receive("mes;ames;b");
    EXPECT_EQ(a->sent(), Frames{"\r\n10:15     Taro > ames;b\r\n"});
}

}  // namespace
}  // namespace voxen::testing

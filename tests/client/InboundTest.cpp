// The server's stream cut into bodies with the unfinished tail carried over, and what each body
// asks of the client.
#include "client/connection/InboundBody.h"
#include "client/connection/InboundFrames.h"
#include "common/ShiftJis.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen {

void PrintTo(const InboundBody& body, std::ostream* out) {
    *out << "{kind " << int(body.kind) << ", " << body.text << ", " << body.number << "}";
}

namespace {

using Kind = InboundBody::Kind;

TEST(InboundBody, TellsRowsLimitsAndLinesApart) {
    const struct {
        const char* what;
        QByteArray body;
        InboundBody read;
    } cases[] = {
        {"roster entry", "com;1;192.168.0.11;Taro", {Kind::Row, u"1 Taro(192.168.0.11)"_qs, 1}},
        {"free entry", "com;3; Listen ;", {Kind::Row, u"3 ( Listen )"_qs, 3}},
        {"name with ;", "com;2;10.0.0.2;a;b", {Kind::Row, u"2 a;b(10.0.0.2)"_qs, 2}},
        {"Shift-JIS name",
         toShiftJis(u"com;20;10.0.0.9;花子"),
         {Kind::Row, u"20 花子(10.0.0.9)"_qs, 20}},
        {"no ; after the tag", "com;hello", {Kind::Show, u"hello"_qs, 0}},
        {"bare tag", "com;", {Kind::Show, u""_qs, 0}},
        {"no second ;", "com;1;10.0.0.1", {}},
        {"slot 0", "com;0;10.0.0.1;a", {}},
        {"slot 21", "com;21;10.0.0.1;a", {}},
        {"slot not a number", "com;x;10.0.0.1;a", {}},
        {"negative slot", "com;-1;10.0.0.1;a", {}},
        {"empty slot", "com;;10.0.0.1;a", {}},
        {"length limit", "max;150", {Kind::LengthLimit, {}, 150}},
        {"no limit", "max;0", {Kind::LengthLimit, {}, 0}},
        {"largest limit", "max;32767", {Kind::LengthLimit, {}, 32767}},
        {"limit beyond 16 bits", "max;32768", {}},
        {"limit not a number", "max;15a", {}},
        {"empty limit", "max;", {}},
        {"notice",
         toShiftJis(u"syst;10:15 *** ソケット1に割り当てました ***"),
         {Kind::Show, u"syst;10:15 *** ソケット1に割り当てました ***"_qs, 0}},
        {"public line", "10:17     Taro > Hello", {Kind::Show, u"10:17     Taro > Hello"_qs, 0}},
        {"private line", "pri;10:18 a >>> b >>> c", {Kind::Show, u"pri;10:18 a >>> b >>> c"_qs, 0}},
        {"kind in upper case", "COM;1;a;b", {Kind::Show, u"COM;1;a;b"_qs, 0}},
        {"MAX in upper case", "MAX;1", {Kind::Show, u"MAX;1"_qs, 0}},
        {"empty body", "", {Kind::Show, u""_qs, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readInboundBody(c.body), c.read) << c.what;
    }
}

QList<QByteArray> takeAll(InboundFrames& frames, std::initializer_list<QByteArray> arrivals) {
    QList<QByteArray> bodies;
    for (const QByteArray& arrival : arrivals) {
        bodies += frames.take(arrival);
    }
    return bodies;
}

TEST(InboundFrames, CarriesWhatFollowsTheLastCompletePair) {
    const struct {
        const char* what;
        std::initializer_list<QByteArray> arrivals;
        QList<QByteArray> bodies;
    } cases[] = {
        {"whole", {"\r\nA\r\n\r\nB\r\n"}, {"A", "B"}},
        {"B waits for its closing break", {"\r\nA\r\n\r\nB", "\r\n"}, {"A", "B"}},
        {"split inside the closing break", {"\r\nA\r", "\n"}, {"A"}},
        {"split inside the opening break", {"\r", "\nA\r\n"}, {"A"}},
        {"odd break carried", {"\r\nA\r\n\r\n", "B\r\n"}, {"A", "B"}},
        {"text outside pairs stays ignored", {"x\r\nA\r\ny", "\r\nB\r\nz"}, {"A", "B"}},
        {"over three arrivals", {"\r\nma", "x;1", "50\r\n"}, {"max;150"}},
        {"without a break nothing yet", {"abc"}, {}},
    };
    for (const auto& c : cases) {
        InboundFrames frames;
        EXPECT_EQ(takeAll(frames, c.arrivals), c.bodies) << c.what;
    }
}

TEST(InboundFrames, KeepsHalfADoubleByteCharacterForTheNextArrival) {
    const QByteArray line = toShiftJis(u"\r\n10:17     花子 > こんにちは\r\n");
    const qsizetype lead = line.indexOf(toShiftJis(u"花"));
    InboundFrames frames;
    EXPECT_TRUE(frames.take(line.first(lead + 1)).isEmpty());
    const QList<QByteArray> bodies = frames.take(line.sliced(lead + 1));
    ASSERT_EQ(bodies.size(), 1);
    EXPECT_EQ(fromShiftJis(bodies.front()), u"10:17     花子 > こんにちは"_qs);
}

TEST(InboundFrames, DropsATailBeyondTheCapAndStartsAfresh) {
    const QByteArray atCap = "\r\n" + QByteArray(InboundFrames::kTailCap - 2, 'x');
    InboundFrames kept;
    kept.take(atCap);
    EXPECT_EQ(kept.tailSize(), InboundFrames::kTailCap);
    EXPECT_EQ(kept.take("\r\n"), QList<QByteArray>{atCap.sliced(2)});

    InboundFrames dropped;
    dropped.take(QByteArray(atCap + 'x'));
    EXPECT_EQ(dropped.tailSize(), 0);
    // Paired as if nothing had come before: this break opens a message instead of closing one.
    EXPECT_EQ(dropped.take("\r\nB\r\n"), QList<QByteArray>{"B"});
}

TEST(InboundFrames, ResetForgetsTheTail) {
    InboundFrames frames;
    frames.take("\r\nhalf");
    frames.reset();
    EXPECT_EQ(frames.take("\r\nB\r\n"), QList<QByteArray>{"B"});
}

}  // namespace
}  // namespace voxen

// The server's stream cut into bodies with the unfinished tail carried over, and the line each
// body of the server's shows.
#include "client/connection/InboundFrames.h"
#include "client/render/ConversationLine.h"
#include "common/ShiftJis.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen {

void PrintTo(const ConversationLine& line, std::ostream* out) {
    *out << "{kind " << int(line.kind) << ", " << line.text << "}";
}

namespace {

TEST(ServerLine, ShowsTheLinesInTheirKindFromCodePage932) {
    const struct {
        const char* what;
        QByteArray body;
        std::optional<ConversationLine> shown;
    } cases[] = {
        {"notice", toShiftJis(u"syst;10:15 *** ソケット1に割り当てました ***"),
         ConversationLine{LineKind::ServerNotice, u"10:15 *** ソケット1に割り当てました ***"_qs}},
        {"public line", toShiftJis(u"10:17     花子 > こんにちは"),
         ConversationLine{LineKind::Public, u"10:17     花子 > こんにちは"_qs}},
        {"private line", "pri;10:18 a >>> b >>> c",
         ConversationLine{LineKind::Private, u"10:18 a >>> b >>> c"_qs}},
        {"no ; after the tag", "com;hello", ConversationLine{LineKind::Public, u"hello"_qs}},
        {"bare tag", "com;", ConversationLine{LineKind::Public, u""_qs}},
        {"kind in upper case", "COM;1;a;b", ConversationLine{LineKind::Public, u"COM;1;a;b"_qs}},
        {"MAX in upper case", "MAX;1", ConversationLine{LineKind::Public, u"MAX;1"_qs}},
        {"empty body", "", ConversationLine{LineKind::Public, u""_qs}},
        {"roster entry", "com;1;192.168.0.11;Taro", std::nullopt},
        {"free entry", "com;3; Listen ;", std::nullopt},
        {"length limit", "max;150", std::nullopt},
        {"malformed entry", "com;21;10.0.0.1;a", std::nullopt},
        {"malformed limit", "max;", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(serverLine(wire::readServerBody(c.body)), c.shown) << c.what;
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

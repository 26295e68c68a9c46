#include "protocol/Framing.h"

#include "tests/support/Printers.h"

#include <QList>

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

TEST(WireFraming, FramesABodyBetweenLineBreaks) {
    EXPECT_EQ(frame("max;150"), "\r\nmax;150\r\n");
    EXPECT_EQ(frame(""), "\r\n\r\n");
}

QList<QByteArray> bodiesOf(QByteArrayView read) {
    QList<QByteArray> bodies;
    forEachFrame(read, [&bodies](QByteArrayView body) { bodies.append(body.toByteArray()); });
    return bodies;
}

TEST(WireFraming, CutsAReadIntoTheBodiesOfCompletePairs) {
    const struct {
        const char* what;
        QByteArray read;
        QList<QByteArray> bodies;
    } cases[] = {
        {"one", "\r\nmax;150\r\n", {"max;150"}},
        {"two in one read",
         "\r\nmax;150\r\n\r\ncom;1;192.168.0.11;Taro\r\n",
         {"max;150", "com;1;192.168.0.11;Taro"}},
        {"incomplete last", "\r\nA\r\n\r\nB", {"A"}},
        {"odd break count", "\r\nA\r\n\r\n", {"A"}},
        {"text outside pairs", "x\r\nA\r\ny\r\nB\r\nz", {"A", "B"}},
        {"empty body", "\r\n\r\n", {""}},
        {"lone CR and LF inside", "\r\na\rb\nc\r\n", {"a\rb\nc"}},
        {"CR before the closing pair", "\r\n\r\r\n", {"\r"}},
        {"no break", "com;1;a;b", {}},
        {"one break", "\r\ncom;1;a;b", {}},
        {"nothing", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bodiesOf(c.read), c.bodies) << c.what;
    }
}

TEST(WireFraming, TellsWhereTheTextAfterTheLastCompletePairBegins) {
    const struct {
        const char* what;
        QByteArray read;
        QByteArray rest;
    } cases[] = {
        {"all used", "\r\nA\r\n", ""},
        {"an opened message", "\r\nA\r\n\r\nB", "\r\nB"},
        {"an odd break", "\r\nA\r\n\r\n", "\r\n"},
        {"a lone CR", "\r\nA\r\n\r", "\r"},
        {"text between pairs stays with the next", "\r\nA\r\nx\r\nB\r\nyz", "yz"},
        {"no pair", "x\r\nB", "x\r\nB"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        const qsizetype used = forEachFrame(c.read, [](QByteArrayView) {});
        EXPECT_EQ(c.read.sliced(used), c.rest) << c.what;
    }
}

TEST(WireFraming, ReadsBackWhatItFramed) {
    const QByteArray bodies[] = {"", "syst;10:15 x", "10:17     Taro > Hello"};
    QByteArray stream;
    for (const QByteArray& body : bodies) {
        stream += frame(body);
    }
    EXPECT_EQ(bodiesOf(stream), QList<QByteArray>(std::begin(bodies), std::end(bodies)));
}

}  // namespace
}  // namespace voxen::wire

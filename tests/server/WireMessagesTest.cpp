#include "server/relay/WireMessages.h"

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

TEST(WireMessages, TimeStampsAreTwoDigitHourAndMinute) {
    const std::pair<QTime, QByteArray> cases[] = {
        {QTime(0, 0), "00:00 "}, {QTime(9, 5, 59), "09:05 "}, {QTime(23, 59), "23:59 "}};
    for (const auto& [time, stamp] : cases) {
        EXPECT_EQ(timeStamp(time).view(), stamp);
    }
}

TEST(WireMessages, Bodies) {
    EXPECT_EQ(frame("max;150"), "\r\nmax;150\r\n");
    EXPECT_EQ(freeEntry(3), "com;3; Listen ;");
    EXPECT_EQ(rosterEntry(12, "192.168.0.11", "Ta;ro"), "com;12;192.168.0.11;Ta;ro");
    EXPECT_EQ(lengthLimit(500), "max;500");
    EXPECT_EQ(systemNotice("10:15 x"), "syst;10:15 x");
    EXPECT_EQ(framedPublicLine("10:17 ", "    Taro", "Hello"), "\r\n10:17     Taro > Hello\r\n");
    EXPECT_EQ(framedPrivateLine("10:18 ", "  Hanako", "Hi", "Taro"),
              "\r\npri;10:18   Hanako >>> Hi >>> Taro\r\n");
}

TEST(WireMessages, PaddedHandleNames) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", "        "},         {"Taro", "    Taro"},       {"Hanako", "  Hanako"},
        {"8bytes!!", "8bytes!!"}, {"nine byte", "nine byte"}, {"\x82\xa0", "      \x82\xa0"},
    };
    for (const auto& [name, padded] : cases) {
        EXPECT_EQ(paddedHandleName(name), padded) << name.constData();
    }
}

QList<QByteArray> linesOf(QByteArrayView text) {
    QList<QByteArray> lines;
    forEachLine(text, [&lines](QByteArrayView line) { lines.append(line.toByteArray()); });
    return lines;
}

TEST(WireMessages, SplitLines) {
    const std::pair<QByteArray, QList<QByteArray>> cases[] = {
        {"one", {"one"}},           {"", {""}},
        {"a\r\nb", {"a", "b"}},     {"line1\r\nline2\r\n", {"line1", "line2", ""}},
        {"\r\n\r\n", {"", "", ""}}, {"a\rb\nc", {"a b c"}},
        {"a\r\r\nb", {"a ", "b"}},  {"\x83\x5c\r\n", {"\x83\x5c", ""}},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_EQ(linesOf(text), lines) << text.toHex().constData();
    }
}

}  // namespace
}  // namespace voxen::wire

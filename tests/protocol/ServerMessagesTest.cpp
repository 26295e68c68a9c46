#include "protocol/ServerMessages.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

using namespace Qt::StringLiterals;

TEST(WireServerMessages, ComposesEachBodyByteForByte) {
    const struct {
        const char* what;
        QByteArray composed;
        QByteArray wire;
    } cases[] = {
        {"roster entry", rosterEntry(1, "192.168.0.11", "Taro"), "com;1;192.168.0.11;Taro"},
        {"name with a separator", rosterEntry(12, "192.168.0.11", "Ta;ro"),
         "com;12;192.168.0.11;Ta;ro"},
        {"double-byte name", rosterEntry(2, "10.0.0.2", "\x83\x5c\x82\xa0"),
         "com;2;10.0.0.2;\x83\x5c\x82\xa0"},
        {"free entry", freeEntry(3), "com;3; Listen ;"},
        {"free entry of slot 20", freeEntry(20), "com;20; Listen ;"},
        {"length limit", lengthLimit(150), "max;150"},
        {"largest length limit", lengthLimit(500), "max;500"},
        {"notice", systemNotice("10:15 *** x ***"), "syst;10:15 *** x ***"},
        {"public line", framedPublicLine("10:17 ", "    Taro", "Hello"),
         "\r\n10:17     Taro > Hello\r\n"},
        {"empty public line", framedPublicLine("10:17 ", "        ", ""),
         "\r\n10:17          > \r\n"},
        {"private line", framedPrivateLine("10:18 ", "  Hanako", "Hi Taro", "Taro"),
         "\r\npri;10:18   Hanako >>> Hi Taro >>> Taro\r\n"},
        {"private line to a free slot", framedPrivateLine("10:18 ", "  Hanako", "x", ""),
         "\r\npri;10:18   Hanako >>> x >>> \r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.composed, c.wire) << c.what;
    }
}

TEST(WireServerMessages, PadsHandleNamesToAnEightByteColumn) {
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", "        "},         {"Taro", "    Taro"},       {"Hanako", "  Hanako"},
        {"8bytes!!", "8bytes!!"}, {"nine byte", "nine byte"}, {"\x82\xa0", "      \x82\xa0"},
    };
    for (const auto& [name, padded] : cases) {
        EXPECT_EQ(paddedHandleName(name), padded) << name.constData();
    }
}

TEST(WireServerMessages, RosterRows) {
    EXPECT_EQ(rosterRow(2, u"Hanako", u"192.168.0.12"), u"2 Hanako(192.168.0.12)"_s);
    EXPECT_EQ(rosterRow(12, u"太郎", u"10.0.0.1"), u"12 太郎(10.0.0.1)"_s);
    EXPECT_EQ(freeRosterRow(3), u"3 ( Listen )"_s);
}

}  // namespace
}  // namespace voxen::wire

#include "protocol/ServerMessageParsers.h"

#include "protocol/ServerMessages.h"
#include "protocol/TimeStamp.h"
#include "tests/protocol/WirePrinters.h"

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

template <typename Parsed>
struct Case {
    const char* what;
    QByteArray body;
    std::optional<Parsed> parsed;
};

const QTime kAt1017(10, 17);

TEST(WireServerParsing, PublicLines) {
    const Case<PublicLine> cases[] = {
        {"padded name", "10:17     Taro > Hello", PublicLine{kAt1017, "Taro", "Hello"}},
        {"eight-byte name", "10:17 8bytes!! > x", PublicLine{kAt1017, "8bytes!!", "x"}},
        {"longer name, unpadded", "10:17 ninebytes > x", PublicLine{kAt1017, "ninebytes", "x"}},
        {"double-byte name", "10:17       \x82\xa0 > x", PublicLine{kAt1017, "\x82\xa0", "x"}},
        {"arrow in the name", "10:17  a > bcd > x", PublicLine{kAt1017, "a > bcd", "x"}},
        {"arrow in the text", "10:17     Taro > a > b", PublicLine{kAt1017, "Taro", "a > b"}},
        {"empty text", "10:17     Taro > ", PublicLine{kAt1017, "Taro", ""}},
        {"unregistered sender", "10:17          > hi", PublicLine{kAt1017, "", "hi"}},
        {"unpadded short name", "10:17 Taro > hi", std::nullopt},
        {"missing arrow", "10:17     Taro >hi", std::nullopt},
        {"short stamp", "10:1     Taro > hi", std::nullopt},
        {"stamp without its space", "10:17    Taro > hi", std::nullopt},
        {"hour out of range", "24:17     Taro > hi", std::nullopt},
        {"private line", "pri;10:17     Taro >>> a >>> b", std::nullopt},
        {"notice", "syst;10:17 *** x > y ***", std::nullopt},
        {"stamp only", "10:17 ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePublicLine(c.body), c.parsed) << c.what;
    }
}

TEST(WireServerParsing, PrivateLines) {
    const QTime at(10, 18);
    const Case<PrivateLine> cases[] = {
        {"line", "pri;10:18   Hanako >>> Hi Taro >>> Taro",
         PrivateLine{at, "Hanako", "Hi Taro", "Taro"}},
        {"free receiver", "pri;10:18   Hanako >>> Hi >>> ", PrivateLine{at, "Hanako", "Hi", ""}},
        {"empty text", "pri;10:18   Hanako >>>  >>> Taro", PrivateLine{at, "Hanako", "", "Taro"}},
        {"arrows in the text", "pri;10:18   Hanako >>> a >>> b >>> Taro",
         PrivateLine{at, "Hanako", "a >>> b", "Taro"}},
        {"longer name, unpadded", "pri;10:18 ninebytes >>> x >>> Taro",
         PrivateLine{at, "ninebytes", "x", "Taro"}},
        {"unregistered sender", "pri;10:18          >>> x >>> Taro",
         PrivateLine{at, "", "x", "Taro"}},
        {"one arrow only", "pri;10:18   Hanako >>> Hi", std::nullopt},
        {"unpadded short name", "pri;10:18 Hanako >>> a >>> b", std::nullopt},
        {"short stamp", "pri;10:1   Hanako >>> a >>> b", std::nullopt},
        {"missing kind", "10:18   Hanako >>> a >>> b", std::nullopt},
        {"kind in upper case", "PRI;10:18   Hanako >>> a >>> b", std::nullopt},
        {"kind only", "pri;", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePrivateLine(c.body), c.parsed) << c.what;
    }
}

TEST(WireServerParsing, RosterEntries) {
    const Case<RosterEntry> cases[] = {
        {"registered", "com;1;192.168.0.11;Taro", RosterEntry{1, "192.168.0.11", "Taro"}},
        {"free", "com;3; Listen ;", RosterEntry{3, " Listen ", ""}},
        {"separator in the name", "com;12;10.0.0.1;Ta;ro", RosterEntry{12, "10.0.0.1", "Ta;ro"}},
        {"empty name", "com;2;10.0.0.2;", RosterEntry{2, "10.0.0.2", ""}},
        {"no separator", "com;hello", std::nullopt},
        {"missing second separator", "com;1;192.168.0.11", std::nullopt},
        {"non-digit slot", "com;x;10.0.0.1;Taro", std::nullopt},
        {"signed slot", "com;+1;10.0.0.1;Taro", std::nullopt},
        {"empty slot", "com;;10.0.0.1;Taro", std::nullopt},
        {"slot zero", "com;0;10.0.0.1;Taro", std::nullopt},
        {"leading zero", "com;01;10.0.0.1;Taro", std::nullopt},
        {"slot beyond any count", "com;99999999999;10.0.0.1;Taro", std::nullopt},
        {"kind in upper case", "COM;1;10.0.0.1;Taro", std::nullopt},
        {"length limit", "max;150", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseRosterEntry(c.body), c.parsed) << c.what;
    }
}

TEST(WireServerParsing, AnEntryIsFreeOnlyWithTheFreeAddressAndNoName) {
    const std::pair<QByteArray, std::optional<FreeEntry>> cases[] = {
        {"com;3; Listen ;", FreeEntry{3}},     {"com;3; Listen ;x", std::nullopt},
        {"com;3;Listen;", std::nullopt},       {"com;3;  Listen ;", std::nullopt},
        {"com;3;192.168.0.11;", std::nullopt}, {"com;x; Listen ;", std::nullopt},
    };
    for (const auto& [body, free] : cases) {
        EXPECT_EQ(parseFreeEntry(body), free) << body.constData();
        const auto entry = parseRosterEntry(body);
        EXPECT_EQ(entry && entry->free(), free.has_value()) << body.constData();
    }
}

TEST(WireServerParsing, SystemNotices) {
    const QByteArray assigned =
        "*** \x83\x5c\x83\x50\x83\x62\x83\x67"
        "1 ***";
    const Case<SystemNotice> cases[] = {
        {"notice", "syst;10:15 " + assigned, SystemNotice{QTime(10, 15), assigned}},
        {"any text", "syst;00:00 x", SystemNotice{QTime(0, 0), "x"}},
        {"empty text", "syst;10:15 ", std::nullopt},
        {"short stamp", "syst;10:15", std::nullopt},
        {"no stamp", "syst;*** x ***", std::nullopt},
        {"client-side tag", "sys;10:15 x", std::nullopt},
        {"public line", "10:15     Taro > syst;x", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseSystemNotice(c.body), c.parsed) << c.what;
    }
}

TEST(WireServerParsing, LengthLimits) {
    const Case<LengthLimit> cases[] = {
        {"lowest setting", "max;150", LengthLimit{150}},
        {"highest setting", "max;500", LengthLimit{500}},
        {"largest a client holds", "max;32767", LengthLimit{32767}},
        {"beyond 16 bits", "max;32768", std::nullopt},
        {"no number", "max;", std::nullopt},
        {"zero, no limit", "max;0", LengthLimit{0}},
        {"zero twice", "max;00", std::nullopt},
        {"leading zero", "max;0150", std::nullopt},
        {"trailing letter", "max;150a", std::nullopt},
        {"sign", "max;-150", std::nullopt},
        {"space", "max; 150", std::nullopt},
        {"kind in upper case", "MAX;150", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseLengthLimit(c.body), c.parsed) << c.what;
    }
}

// What the server composes reads back as what it was composed from.
TEST(WireServerParsing, ReadsBackWhatTheServerComposes) {
    const QByteArray stamp = timeStamp(QTime(23, 59)).view().toByteArray();
    const QByteArray names[] = {"", "Taro", "8bytes!!", "ninebytes", "\x83\x5c\x82\xa0", "a > b"};
    const QByteArray texts[] = {"", "Hello", "a > b >>> c", "\x83\x5c"};
    for (const QByteArray& name : names) {
        for (const QByteArray& text : texts) {
            const QByteArray padded = paddedHandleName(name);
            const QByteArray publicLine = framedPublicLine(stamp, padded, text);
            EXPECT_EQ(parsePublicLine(publicLine.sliced(2, publicLine.size() - 4)),
                      (PublicLine{QTime(23, 59), name, text}))
                << name.constData() << '|' << text.constData();
            const QByteArray privateLine = framedPrivateLine(stamp, padded, text, "Taro");
            EXPECT_EQ(parsePrivateLine(privateLine.sliced(2, privateLine.size() - 4)),
                      (PrivateLine{QTime(23, 59), name, text, "Taro"}))
                << name.constData() << '|' << text.constData();
        }
        EXPECT_EQ(parseRosterEntry(rosterEntry(4, "192.168.0.14", name)),
                  (RosterEntry{4, "192.168.0.14", name}));
    }
    EXPECT_EQ(parseFreeEntry(freeEntry(20)), FreeEntry{20});
    EXPECT_EQ(parseLengthLimit(lengthLimit(150)), LengthLimit{150});
    EXPECT_EQ(parseSystemNotice(systemNotice(QByteArray(stamp + "*** x ***"))),
              (SystemNotice{QTime(23, 59), "*** x ***"}));
}

}  // namespace
}  // namespace voxen::wire

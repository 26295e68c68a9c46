// Every body the server sends read once into what it is, the lines without their kind tag.
#include "protocol/ServerBody.h"

#include "protocol/ServerMessages.h"
#include "tests/protocol/WirePrinters.h"

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

TEST(WireServerBody, TellsEntriesLimitsAndLinesApart) {
    const QByteArray notice = "syst;10:15 *** \x83\x5c\x83\x50\x83\x62\x83\x67\x31 ***";
    const struct {
        const char* what;
        QByteArray body;
        ServerBody read;
    } cases[] = {
        {"roster entry", "com;1;192.168.0.11;Taro", RosterEntry{1, "192.168.0.11", "Taro"}},
        {"free entry", "com;3; Listen ;", FreeEntry{3}},
        {"free address with a name", "com;3; Listen ;x", RosterEntry{3, " Listen ", "x"}},
        {"name with ;", "com;2;10.0.0.2;a;b", RosterEntry{2, "10.0.0.2", "a;b"}},
        {"highest slot", "com;20;10.0.0.9;\x89\xd4\x8e\x71",
         RosterEntry{20, "10.0.0.9", "\x89\xd4\x8e\x71"}},
        {"highest free slot", freeEntry(kSlotCeiling), FreeEntry{20}},
        {"no ; after the tag", "com;hello", PublicLineText{"hello"}},
        {"bare tag", "com;", PublicLineText{""}},
        {"no second ;", "com;1;10.0.0.1", MalformedBody{}},
        {"slot 0", "com;0;10.0.0.1;a", MalformedBody{}},
        {"slot 21", "com;21;10.0.0.1;a", MalformedBody{}},
        {"free slot 21", "com;21; Listen ;", MalformedBody{}},
        {"slot not a number", "com;x;10.0.0.1;a", MalformedBody{}},
        {"negative slot", "com;-1;10.0.0.1;a", MalformedBody{}},
        {"empty slot", "com;;10.0.0.1;a", MalformedBody{}},
        {"length limit", "max;150", LengthLimit{150}},
        {"no limit", "max;0", LengthLimit{0}},
        {"largest limit", "max;32767", LengthLimit{32767}},
        {"limit beyond 16 bits", "max;32768", MalformedBody{}},
        {"limit not a number", "max;15a", MalformedBody{}},
        {"empty limit", "max;", MalformedBody{}},
        {"notice", notice, SystemNoticeText{QByteArrayView(notice).sliced(5)}},
        {"notice without its text", "syst;1:2", SystemNoticeText{"1:2"}},
        {"public line", "10:17     Taro > Hello", PublicLineText{"10:17     Taro > Hello"}},
        {"private line", "pri;10:18 a >>> b >>> c", PrivateLineText{"10:18 a >>> b >>> c"}},
        {"private line without its arrows", "pri;x", PrivateLineText{"x"}},
        {"bare private tag", "pri;", PrivateLineText{""}},
        // The client's display tags never travel: a server sending them sends public lines.
        {"client notice tag", "sys;*** x ***", PublicLineText{"sys;*** x ***"}},
        {"banner tag", "start;/////", PublicLineText{"start;/////"}},
        {"a client's public kind", "mes;hi", PublicLineText{"mes;hi"}},
        {"kind in upper case", "COM;1;a;b", PublicLineText{"COM;1;a;b"}},
        {"MAX in upper case", "MAX;1", PublicLineText{"MAX;1"}},
        {"PRI in upper case", "PRI;10:18 a", PublicLineText{"PRI;10:18 a"}},
        {"empty body", "", PublicLineText{""}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(readServerBody(c.body), c.read) << c.what;
    }
}

}  // namespace
}  // namespace voxen::wire

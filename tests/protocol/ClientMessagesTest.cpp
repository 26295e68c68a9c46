#include "protocol/ClientMessages.h"

#include "tests/protocol/WirePrinters.h"

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

TEST(WireClientMessages, ComposesEachMessageByteForByte) {
    const struct {
        const char* what;
        QByteArray composed;
        QByteArray wire;
    } cases[] = {
        {"registration", registration("192.168.0.11", "Taro"), "com;192.168.0.11;Taro"},
        {"double-byte name", registration("10.0.0.2", "\x91\xbe\x98\x59"),
         "com;10.0.0.2;\x91\xbe\x98\x59"},
        {"public", publicMessage("Hello"), "mes;Hello"},
        {"multi-line public", publicMessage("a\r\nb"), "mes;a\r\nb"},
        {"empty public", publicMessage(""), "mes;"},
        {"private", privateMessage(1, "Hi Taro"), "pri;1;Hi Taro"},
        {"private with a separator in the text", privateMessage(20, "x;y"), "pri;20;x;y"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.composed, c.wire) << c.what;
    }
}

template <typename Parsed>
struct Case {
    const char* what;
    QByteArray message;
    std::optional<Parsed> parsed;
};

TEST(WireClientMessages, Registrations) {
    const Case<Registration> cases[] = {
        {"registration", "com;192.168.0.11;Taro", Registration{"192.168.0.11", "Taro"}},
        {"separator in the name", "com;192.168.0.11;Ta;ro", Registration{"192.168.0.11", "Ta;ro"}},
        {"empty name", "com;192.168.0.11;", Registration{"192.168.0.11", ""}},
        {"empty address", "com;;Taro", Registration{"", "Taro"}},
        {"free address", "com; Listen ;x", Registration{" Listen ", "x"}},
        {"missing separator", "com;192.168.0.11", std::nullopt},
        {"kind only", "com;", std::nullopt},
        {"kind in upper case", "COM;192.168.0.11;Taro", std::nullopt},
        {"other kind", "mes;a;b", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseRegistration(c.message), c.parsed) << c.what;
    }
}

TEST(WireClientMessages, OnlyADottedIpv4AddressIsOne) {
    const struct {
        QByteArray address;
        bool valid;
    } cases[] = {
        {"192.168.0.11", true},
        {"0.0.0.0", true},
        {"255.255.255.255", true},
        {"010.001.000.009", true},
        {"127.0.0.1:5813:Mallory", false},
        {"256.0.0.1", false},
        {"1.2.3.999", false},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1.2.3.", false},
        {".1.2.3", false},
        {"1..2.3", false},
        {"0001.2.3.4", false},
        {"1.2.3.4 ", false},
        {" 1.2.3.4", false},
        {"+1.2.3.4", false},
        {"1.2.3.-4", false},
        {"0x7f.0.0.1", false},
        {"::1", false},
        {"localhost", false},
        {" Listen ", false},
        {"", false},
        {QByteArray("1.2.3.4\0", 8), false},
        {"\x82\x50.2.3.4", false},  // a full-width digit
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDottedIpv4(c.address), c.valid) << c.address.toStdString();
    }
}

TEST(WireClientMessages, PublicMessages) {
    const Case<PublicMessage> cases[] = {
        {"text", "mes;Hello", PublicMessage{"Hello"}},
        {"empty text", "mes;", PublicMessage{""}},
        {"two in one read", "mes;ames;b", PublicMessage{"ames;b"}},
        {"multi-line", "mes;line1\r\nline2\r\n", PublicMessage{"line1\r\nline2\r\n"}},
        {"kind in upper case", "MES;hi", std::nullopt},
        {"short kind", "mes", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePublicMessage(c.message), c.parsed) << c.what;
    }
}

TEST(WireClientMessages, PrivateMessagesNameACreatedSlot) {
    constexpr int highestSlot = 3;
    const Case<PrivateMessage> cases[] = {
        {"message", "pri;2;hi", PrivateMessage{2, "hi"}},
        {"highest slot", "pri;3;hi", PrivateMessage{3, "hi"}},
        {"empty text", "pri;2;", PrivateMessage{2, ""}},
        {"separator in the text", "pri;1;a;b", PrivateMessage{1, "a;b"}},
        {"leading zeros", "pri;0000000000002;x", PrivateMessage{2, "x"}},
        {"multi-line", "pri;1;a\r\nb", PrivateMessage{1, "a\r\nb"}},
        {"beyond the slots", "pri;4;x", std::nullopt},
        {"far beyond, would overflow", "pri;99999999999999999999;x", std::nullopt},
        {"slot zero", "pri;0;x", std::nullopt},
        {"empty slot", "pri;;x", std::nullopt},
        {"non-digit slot", "pri;2x;y", std::nullopt},
        {"signed slot", "pri;+1;x", std::nullopt},
        {"missing separator", "pri;2", std::nullopt},
        {"kind only", "pri;", std::nullopt},
        {"other kind", "mes;2;x", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parsePrivateMessage(c.message, highestSlot), c.parsed) << c.what;
    }
}

TEST(WireClientMessages, TheServerReadsBackWhatAClientComposes) {
    EXPECT_EQ(parseRegistration(registration("192.168.0.11", "Ta;ro")),
              (Registration{"192.168.0.11", "Ta;ro"}));
    EXPECT_EQ(parsePublicMessage(publicMessage("a;b")), PublicMessage{"a;b"});
    for (int receiver = 1; receiver <= 20; ++receiver) {
        EXPECT_EQ(parsePrivateMessage(privateMessage(receiver, "x;y"), 20),
                  (PrivateMessage{receiver, "x;y"}));
    }
}

}  // namespace
}  // namespace voxen::wire

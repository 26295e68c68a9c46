// The connect line read against the stored values: what it connects to, or the one notice of
// the first check it fails.
#include "client/connection/ConnectCommand.h"
#include "client/connection/ConnectionTexts.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen {

void PrintTo(const ConnectTarget& target, std::ostream* out) {
    *out << "{" << target.host << ", " << target.port << ", " << target.handleName << "}";
}

namespace {

namespace texts = connection_texts;

const StoredConnectValues kNothingStored{u"未設定"_qs, u"未設定"_qs, u"未設定"_qs};
const StoredConnectValues kStored{u"10.0.0.1"_qs, u"2000"_qs, u"Stored"_qs};

struct CommandCase {
    const char* what;
    QString text;
    StoredConnectValues stored;
    std::optional<ConnectTarget> target;
    QStringView refusal = {};
};

ConnectTarget to(const char16_t* host, const char16_t* port, const char16_t* name) {
    return {QString::fromUtf16(host), QString::fromUtf16(port), QString::fromUtf16(name)};
}

TEST(ConnectCommand, ReadsTheLineAndFillsInTheStoredValues) {
    const CommandCase cases[] = {
        {"all three", u"192.168.0.5:2000:Taro"_qs, kStored, to(u"192.168.0.5", u"2000", u"Taro")},
        {"dotted address alone", u"192.168.0.5"_qs, kStored,
         to(u"192.168.0.5", u"2000", u"Stored")},
        {"dotted address, nothing stored", u"192.168.0.5"_qs, kNothingStored,
         to(u"192.168.0.5", u"未設定", u"未設定")},
        {"three dots are enough", u"a.b.c."_qs, kStored, to(u"a.b.c.", u"2000", u"Stored")},
        {"a dotted line gives its first 15 characters", u"1.2.3.4.5.6.7.8.9"_qs, kStored,
         to(u"1.2.3.4.5.6.7.8", u"2000", u"Stored")},
        {"host name and port", u"myhost:2000"_qs, kStored, to(u"myhost", u"2000", u"Stored")},
        {"colon alone", u":"_qs, kStored, to(u"10.0.0.1", u"", u"Stored")},
        {"empty line", u""_qs, kStored, to(u"10.0.0.1", u"2000", u"Stored")},
        {"empty line, nothing stored", u""_qs, kNothingStored, to(u"未設定", u"未設定", u"未設定")},
        {"port only, nothing stored", u":2000"_qs, kNothingStored,
         to(u"未設定", u"2000", u"未設定")},
        {"empty port", u"host:"_qs, kStored, to(u"host", u"", u"Stored")},
        {"a port that is no number passes", u"host:abcd"_qs, kStored,
         to(u"host", u"abcd", u"Stored")},
        {"name cut to 8 characters", u"host:2000:ABCDEFGHIJ"_qs, kStored,
         to(u"host", u"2000", u"ABCDEFGH")},
        {"four double-byte characters", u"host:2000:あいうえ"_qs, kStored,
         to(u"host", u"2000", u"あいうえ")},
        {"empty name part", u"host:2000:"_qs, kStored, to(u"host", u"2000", u"")},
        {"two colons", u"::"_qs, kStored, to(u"10.0.0.1", u"", u"")},
        {"name with spaces", u"host:1: a b "_qs, kStored, to(u"host", u"1", u" a b ")},
    };
    for (const CommandCase& c : cases) {
        const ConnectCommandCheck check = checkConnectCommand(c.text, c.stored);
        EXPECT_EQ(check.target, c.target) << c.what;
    }
}

TEST(ConnectCommand, RefusesWithTheNoticeOfTheFirstFailingCheck) {
    const CommandCase cases[] = {
        {"third colon", u"a:1:b:c"_qs, kStored, {}, texts::kBadFormat},
        {"colon after the name", u"host:2000:Taro:"_qs, kStored, {}, texts::kBadFormat},
        {"format before line break", u"a:1:b:c\r\n"_qs, kStored, {}, texts::kBadFormat},
        {"CR LF", u"host:2000\r\n"_qs, kStored, {}, texts::kLineBreak},
        {"lone LF", u"host\n:2000"_qs, kStored, {}, texts::kLineBreak},
        {"lone CR", u"host:2000:a\rb"_qs, kStored, {}, texts::kLineBreak},
        {"line break before port", u"host:20000\n"_qs, kStored, {}, texts::kLineBreak},
        {"five-character port", u"host:20000"_qs, kStored, {}, texts::kBadPortLength},
        {"long stored port",
         u"1.2.3.4"_qs,
         {u"h"_qs, u"70000"_qs, u"n"_qs},
         {},
         texts::kBadPortLength},
        {"port before host", u"myhost:20000"_qs, kStored, {}, texts::kBadPortLength},
        {"host name alone", u"myhost"_qs, kStored, {}, texts::kBadHost},
        {"two dots", u"10.0.1"_qs, kStored, {}, texts::kBadHost},
        {"empty stored host", u":2000"_qs, {u""_qs, u"2000"_qs, u"n"_qs}, {}, texts::kBadHost},
        {"five double-byte characters",
         u"host:2000:あいうえお"_qs,
         kStored,
         {},
         texts::kBadHandleName},
        {"nine bytes", u"host:2000:あいうeお"_qs, kStored, {}, texts::kBadHandleName},
        {"stored name of 15 bytes",
         u"host:2000"_qs,
         {u"h"_qs, u"1"_qs, u"ABCDEFGHIJKLMNO"_qs},
         {},
         texts::kBadHandleName},
    };
    for (const CommandCase& c : cases) {
        const ConnectCommandCheck check = checkConnectCommand(c.text, c.stored);
        EXPECT_EQ(check.target, std::nullopt) << c.what;
        EXPECT_EQ(check.refusal, c.refusal) << c.what;
    }
}

TEST(ConnectCommand, ConnectsOnlyToAPortOfAsciiDigitsFrom1To65535) {
    const struct {
        const char16_t* port;
        std::optional<quint16> connectable;
    } cases[] = {
        {u"2000", 2000},
        {u"1", 1},
        {u"65535", 65535},
        {u"0080", 80},
        {u"000080", 80},
        {u"0", std::nullopt},
        {u"65536", std::nullopt},
        {u"70000", std::nullopt},
        {u"99999999999", std::nullopt},
        {u"1e3", std::nullopt},
        {u"[Port]", std::nullopt},
        {u"未設定", std::nullopt},
        {u"", std::nullopt},
        {u" 80", std::nullopt},
        {u"+80", std::nullopt},
        {u"-1", std::nullopt},
        {u"８０", std::nullopt},
        {u"80 ", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(connectablePort(QString::fromUtf16(c.port)), c.connectable)
            << QString::fromUtf16(c.port).toStdString();
    }
}

}  // namespace
}  // namespace voxen

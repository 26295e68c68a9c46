#include "client/input/CommandFields.h"

#include <gtest/gtest.h>

#include <ostream>

namespace voxen::command_fields {

void PrintTo(const PrivateCommand& command, std::ostream* os) {
    *os << command.receiver << " \"" << command.message.toStdString() << '"';
}

namespace {

struct PrivateCase {
    const char16_t* text;
    std::optional<PrivateCommand> expected;
};

TEST(PrivateCommandTest, ReadsTheNumberBetweenTheFirstTwoSpacesStrictly) {
    const PrivateCase cases[] = {
        {u"/p 3 hi", PrivateCommand{3, QStringLiteral("hi")}},
        {u"/pfoo 3 hi", PrivateCommand{3, QStringLiteral("hi")}},
        {u"/p 3 ", PrivateCommand{3, QString()}},
        {u"/p 03 x", PrivateCommand{3, QStringLiteral("x")}},
        {u"/p 0000000000000000000007 x", PrivateCommand{7, QStringLiteral("x")}},
        {u"/p 32767 x", PrivateCommand{32767, QStringLiteral("x")}},
        {u"/p 2 a b\r\nc", PrivateCommand{2, QStringLiteral("a b\r\nc")}},
        {u"/p 3", std::nullopt},
        {u"/p", std::nullopt},
        {u"/p  3 x", std::nullopt},
        {u"/p 0 x", std::nullopt},
        {u"/p 000 x", std::nullopt},
        {u"/p 32768 x", std::nullopt},
        {u"/p 65539 x", std::nullopt},
        {u"/p 99999999999999999999 x", std::nullopt},
        {u"/p 3.5 x", std::nullopt},
        {u"/p -1 x", std::nullopt},
        {u"/p +1 x", std::nullopt},
        {u"/p 1e1 x", std::nullopt},
        {u"/p \uFF13 x", std::nullopt},  // a full-width digit
    };
    for (const PrivateCase& c : cases) {
        EXPECT_EQ(parsePrivateCommand(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    }
}

struct NumberCase {
    const char16_t* text;
    std::optional<int> expected;
};

TEST(FlooredNumberTest, TakesDecimalsWhoseFloorFitsThirtyTwoBits) {
    const NumberCase cases[] = {
        {u"2", 2},
        {u"2.9", 2},
        {u"-1.5", -2},
        {u"-2", -2},
        {u"-2.0", -2},
        {u".5", 0},
        {u"-.5", -1},
        {u"+7", 7},
        {u"3.", 3},
        {u"007", 7},
        {u"2147483647", 2147483647},
        {u"2147483647.9", 2147483647},
        {u"-2147483648", -2147483647 - 1},
        {u"-2147483647.5", -2147483647 - 1},
        {u"2147483648", std::nullopt},
        {u"-2147483648.1", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"x", std::nullopt},
        {u"1e3", std::nullopt},
        {u"&H10", std::nullopt},
        {u" 2", std::nullopt},
        {u"2 ", std::nullopt},
        {u"\uFF12", std::nullopt},
        {u".", std::nullopt},
        {u"-", std::nullopt},
        {u"1.2.3", std::nullopt},
    };
    for (const NumberCase& c : cases) {
        EXPECT_EQ(parseFlooredNumber(QString::fromUtf16(c.text)), c.expected)
            << QString::fromUtf16(c.text).toStdString();
    }
}

}  // namespace
}  // namespace voxen::command_fields

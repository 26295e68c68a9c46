#include "server/settings/DigitsOnly.h"
#include "server/settings/ServerConfig.h"
#include "server/settings/ServerSettings.h"
#include "server/settings/StartValidation.h"

#include <gtest/gtest.h>

namespace voxen {
using namespace Qt::StringLiterals;
namespace {

SettingsTexts valid() {
    return {u"1103"_s, u"1200"_s, u"3"_s, u"10"_s, u"150"_s};
}

struct BoxCase {
    const char* label;
    QString SettingsTexts::*box;
    QString text;
    bool accepted;
};

TEST(StartValidation, RangeBoundariesAndMalformedBoxes) {
    const BoxCase cases[] = {
        {"connection 499", &SettingsTexts::connection, u"499"_s, false},
        {"connection 500", &SettingsTexts::connection, u"500"_s, true},
        {"connection 9000", &SettingsTexts::connection, u"9000"_s, true},
        {"connection 9001", &SettingsTexts::connection, u"9001"_s, false},
        {"connection 0600", &SettingsTexts::connection, u"0600"_s, true},
        {"observe 0", &SettingsTexts::observe, u"0"_s, false},
        {"observe 1", &SettingsTexts::observe, u"1"_s, true},
        {"observe 30", &SettingsTexts::observe, u"30"_s, true},
        {"observe 31", &SettingsTexts::observe, u"31"_s, false},
        {"clientMax 1", &SettingsTexts::clientMax, u"1"_s, false},
        {"clientMax 2", &SettingsTexts::clientMax, u"2"_s, true},
        {"clientMax 20", &SettingsTexts::clientMax, u"20"_s, true},
        {"clientMax 21", &SettingsTexts::clientMax, u"21"_s, false},
        {"strMax 149", &SettingsTexts::strMax, u"149"_s, false},
        {"strMax 150", &SettingsTexts::strMax, u"150"_s, true},
        {"strMax 500", &SettingsTexts::strMax, u"500"_s, true},
        {"strMax 501", &SettingsTexts::strMax, u"501"_s, false},
        {"port 0", &SettingsTexts::port, u"0"_s, true},
        {"port 99999 unbounded", &SettingsTexts::port, u"99999"_s, true},
        {"port empty", &SettingsTexts::port, QString(), false},
        {"connection empty", &SettingsTexts::connection, QString(), false},
        {"observe empty", &SettingsTexts::observe, QString(), false},
        {"clientMax empty", &SettingsTexts::clientMax, QString(), false},
        {"strMax empty", &SettingsTexts::strMax, QString(), false},
        {"port letters", &SettingsTexts::port, u"11a3"_s, false},
        {"observe sign", &SettingsTexts::observe, u"+3"_s, false},
        {"clientMax space", &SettingsTexts::clientMax, u" 10"_s, false},
        {"strMax negative", &SettingsTexts::strMax, u"-150"_s, false},
        {"strMax full-width digits", &SettingsTexts::strMax, u"１５０"_s, false},
        {"connection huge", &SettingsTexts::connection, u"99999999999999999999999"_s, false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsTexts texts = valid();
        texts.*c.box = c.text;
        EXPECT_EQ(validateStart(texts).has_value(), c.accepted);
    }
}

TEST(StartValidation, ValuesAreTheDecimalNumbersTheBoxesSpell) {
    const auto values = validateStart({u"0080"_s, u"0600"_s, u"07"_s, u"020"_s, u"00500"_s});
    ASSERT_TRUE(values.has_value());
    EXPECT_EQ(values->port, 80);
    EXPECT_EQ(values->connection, 600);
    EXPECT_EQ(values->observe, 7);
    EXPECT_EQ(values->clientMax, 20);
    EXPECT_EQ(values->strMax, 500);
}

TEST(StartValidation, HugePortSaturatesInsteadOfWrapping) {
    const auto values =
        validateStart({u"18446744073709551617"_s, u"1200"_s, u"3"_s, u"10"_s, u"150"_s});
    ASSERT_TRUE(values.has_value());
    EXPECT_GT(values->port, 65535);
}

// A value Start accepts but the box cannot hold could only come from a hand-edited file.
TEST(SettingsTable, EveryAcceptedValueCanBeTyped) {
    for (const BoxSetting& box : kSettingsBoxes) {
        SCOPED_TRACE(box.key.toString().toStdString());
        if (box.accepted && box.typingLimit > 0) {
            EXPECT_LE(QString::number(box.accepted->high).size(), box.typingLimit);
        }
    }
}

TEST(serverConfig, EachValueLandsInItsOwnField) {
    const auto values = validateStart({u"80"_s, u"600"_s, u"7"_s, u"20"_s, u"500"_s});
    ASSERT_TRUE(values.has_value());
    const ServerConfig config = serverConfig(*values, u"020"_s, false, true, false);
    EXPECT_EQ(config.connectionMs, 600);
    EXPECT_EQ(config.observeMinutes, 7);
    EXPECT_EQ(config.clientMax, 20);
    EXPECT_EQ(config.clientMaxAsEntered, u"020"_s);
    EXPECT_EQ(config.strMax, 500);
    EXPECT_FALSE(config.observeFlag);
    EXPECT_TRUE(config.errorLog);
    EXPECT_FALSE(config.announce);
    const ServerConfig flipped = serverConfig(*values, u"20"_s, true, false, true);
    EXPECT_TRUE(flipped.observeFlag);
    EXPECT_FALSE(flipped.errorLog);
    EXPECT_TRUE(flipped.announce);
}

// A server started without settings runs as one started from the default boxes.
TEST(serverConfig, TheDefaultBoxesPassStartAndGiveTheDefaultConfig) {
    const ServerSettings defaults;
    const SettingsTexts texts = settingsTexts(defaults);
    const auto values = validateStart(texts);
    ASSERT_TRUE(values.has_value());
    const ServerConfig fromBoxes = serverConfig(*values, texts.clientMax, defaults.observeFlag,
                                                defaults.errorLog, defaults.announce);
    const ServerConfig plain;
    EXPECT_EQ(plain.connectionMs, fromBoxes.connectionMs);
    EXPECT_EQ(plain.observeMinutes, fromBoxes.observeMinutes);
    EXPECT_EQ(plain.clientMax, fromBoxes.clientMax);
    EXPECT_EQ(plain.clientMaxAsEntered, fromBoxes.clientMaxAsEntered);
    EXPECT_EQ(plain.strMax, fromBoxes.strMax);
    EXPECT_EQ(plain.observeFlag, fromBoxes.observeFlag);
    EXPECT_EQ(plain.errorLog, fromBoxes.errorLog);
    EXPECT_EQ(plain.announce, fromBoxes.announce);
}

TEST(digitsOnly, KeepsDigitsAndBackspaceOnly) {
    const std::pair<int, int> cases[] = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {8, 8},  {'/', 0}, {':', 0},
        {'a', 0},   {'-', 0},   {' ', 0},   {13, 0}, {22, 0},  {0xFF10, 0},
    };
    for (const auto& [key, kept] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(digitsOnly(key), kept);
    }
}

}  // namespace
}  // namespace voxen

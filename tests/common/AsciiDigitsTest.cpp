#include "common/AsciiDigits.h"

#include <gtest/gtest.h>
#include <QString>

#include <limits>

namespace voxen {
namespace {

TEST(AsciiDigits, ReadsOnlyAsciiDigitsAndSaturatesAtTheCeiling) {
    constexpr qint64 kWidest = std::numeric_limits<qint64>::max();
    const struct {
        const char16_t* text;
        qint64 ceiling;
        std::optional<qint64> value;
    } cases[] = {
        {u"0", 100, 0},
        {u"42", 100, 42},
        {u"000042", 100, 42},
        {u"100", 100, 100},
        {u"101", 100, 100},
        {u"5", 3, 3},
        {u"0", 0, 0},
        {u"7", 0, 0},
        {u"19", 10, 10},
        {u"99999999999999999999999999", 100, 100},
        {u"99999999999999999999999999", kWidest, kWidest},
        {u"9223372036854775807", kWidest, kWidest},
        {u"", 100, std::nullopt},
        {u" 1", 100, std::nullopt},
        {u"1 ", 100, std::nullopt},
        {u"+1", 100, std::nullopt},
        {u"-1", 100, std::nullopt},
        {u"1e3", 100, std::nullopt},
        {u"１２", 100, std::nullopt},
        {u"٣", 100, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(asciiDigitsValue(text, c.ceiling), c.value) << text.toStdString();
    }
}

}  // namespace
}  // namespace voxen

#include "client/settings/ColourScheme.h"
#include "common/ProfileFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace voxen {
namespace {

class ColourFile : public ::testing::Test {
protected:
    ProfileFile file() const { return ProfileFile(m_directory.filePath(u"color.ini"_qs)); }
    void write(QStringView key, QStringView value) const {
        ASSERT_TRUE(file().writeString(u"Color", key, value));
    }

private:
    QTemporaryDir m_directory;
};

TEST_F(ColourFile, MissingFileGivesSchemeZeroInTheDefaultColours) {
    const LoadedColourScheme loaded = loadColourScheme(file());
    EXPECT_EQ(loaded.number, 0);
    EXPECT_EQ(loaded.colours.text, 0xFFFFFFu);
    EXPECT_EQ(loaded.colours.background, 0x000000u);
    EXPECT_EQ(loaded.colours.system, 0x00FF00u);
    EXPECT_EQ(loaded.colours.time, 0xFFFF00u);
    EXPECT_EQ(loaded.colours.privateLine, 0xFF00FFu);
    EXPECT_EQ(loaded.colours.start, 0x00FFFFu);
    EXPECT_EQ(loaded.colours.link, 0xFF9900u);
}

TEST_F(ColourFile, OnlyTheNamedSchemeIsRead) {
    write(u"ColorNo", u"12");
    write(u"C_BACK_0", u"112233");
    write(u"C_BACK_12", u"0000FF");
    write(u"C_URL_12", u"00ff00");
    write(u"C_TIME_1", u"123456");
    const LoadedColourScheme loaded = loadColourScheme(file());
    EXPECT_EQ(loaded.number, 12);
    ColourScheme expected;
    expected.background = 0x0000FF;
    expected.link = 0x00FF00;
    EXPECT_EQ(loaded.colours, expected);
}

TEST_F(ColourFile, ANegativeNumberNamesItsOwnKeys) {
    write(u"ColorNo", u"-1");
    write(u"C_STRING_-1", u"000000");
    write(u"C_BACK_-1", u"FFFFFF");
    const LoadedColourScheme loaded = loadColourScheme(file());
    EXPECT_EQ(loaded.number, -1);
    EXPECT_EQ(loaded.colours.text, 0x000000u);
    EXPECT_EQ(loaded.colours.background, 0xFFFFFFu);
    EXPECT_EQ(loaded.colours.system, ColourScheme().system);
}

TEST_F(ColourFile, ValuesAreCutToFifteenBytesAndBadOnesFallBackPerKey) {
    write(u"C_STRING_0", u"0000000000000FF0");  // 16 characters: the last is never seen
    write(u"C_BACK_0", u"zz");
    write(u"C_SYSTEM_0", u"1000000");
    const LoadedColourScheme loaded = loadColourScheme(file());
    EXPECT_EQ(loaded.colours.text, 0x0000FFu);
    EXPECT_EQ(loaded.colours.background, ColourScheme().background);
    EXPECT_EQ(loaded.colours.system, ColourScheme().system);
}

TEST(ColourValue, IsHexadecimalUpToFFFFFF) {
    struct Case {
        const char16_t* value;
        std::optional<BgrColour> colour;
    };
    const Case cases[] = {
        {u"FF9900", 0xFF9900},  {u"ff", 0xFF},
        {u"0000FF", 0x0000FF},  {u"FFFFFF", 0xFFFFFF},
        {u"000000FF", 0xFF},    {u"", std::nullopt},
        {u"GG", std::nullopt},  {u"1000000", std::nullopt},
        {u"-1", std::nullopt},  {u"&HFF", std::nullopt},
        {u"F F", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseColourValue(QStringView(c.value)), c.colour)
            << QString::fromUtf16(c.value).toStdString();
    }
}

}  // namespace
}  // namespace voxen

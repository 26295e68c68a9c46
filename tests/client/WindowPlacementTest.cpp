#include "client/startup/WindowPlacement.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen {
namespace {

TEST(HalfToEven, HalvesRoundToTheEvenNeighbour) {
    const std::pair<int, int> cases[] = {{0, 0},   {4, 2},       {5, 2},      {7, 4},
                                         {9, 4},   {-1, 0},      {-3, -2},    {-5, -2},
                                         {-4, -2}, {8701, 4350}, {8703, 4352}};
    for (const auto& [value, half] : cases) {
        EXPECT_EQ(halfToEven(value), half) << value;
    }
}

class Placement : public ::testing::Test {
protected:
    ClientSettings settings() const {
        return ClientSettings(ProfileFile(m_directory.filePath(u"vxc.ini"_qs)));
    }

private:
    QTemporaryDir m_directory;
};

TEST_F(Placement, WithoutKeysTheDesignSizeIsCentred) {
    EXPECT_EQ(mainPlacement(settings(), {19201, 14400}, {10500, 6750}),
              QRect(4350, 3825, 10500, 6750));
    EXPECT_EQ(mainPlacement(settings(), {19203, 14401}, {10500, 6750}),
              QRect(4352, 3826, 10500, 6750));
}

TEST_F(Placement, StoredKeysWinAndRoundTrip) {
    savePlacement(settings(), kMainPlacement, QRect(-150, 300, 9000, 6000));
    EXPECT_EQ(mainPlacement(settings(), {19200, 14400}, {10500, 6750}),
              QRect(-150, 300, 9000, 6000));
    EXPECT_EQ(settings().read(client_settings::kMainWidth), 9000);
}

TEST_F(Placement, OneMissingKeyFallsBackAlone) {
    ASSERT_TRUE(settings().write(client_settings::kMainTop, 45));
    EXPECT_EQ(mainPlacement(settings(), {20000, 14000}, {10000, 6000}),
              QRect(5000, 45, 10000, 6000));
}

TEST_F(Placement, TheListGoesRightOfTheMainWindowUnlessStored) {
    const QRect main(600, 900, 9000, 6000);
    EXPECT_EQ(listPlacement(settings(), main, {2385, 2250}).twips, QRect(9600, 900, 2385, 2250));
    savePlacement(settings(), kListPlacement, QRect(15, 30, 3000, 4500));
    EXPECT_EQ(listPlacement(settings(), main, {2385, 2250}).twips, QRect(15, 30, 3000, 4500));
}

// The design size is the list's client area; a stored size is its frame's, side by side.
TEST_F(Placement, TheListsDefaultSidesAreItsClientAreasAndItsStoredSidesItsFrames) {
    const struct {
        const char* what;
        QByteArray ini;
        QSize size;
        bool clientWidth;
        bool clientHeight;
    } cases[] = {
        {"no keys", "", {2385, 2250}, true, true},
        {"only the place", "ListLeft=15\r\nListTop=30\r\n", {2385, 2250}, true, true},
        {"both sides", "ListHeight=4500\r\nListWidth=3000\r\n", {3000, 4500}, false, false},
        {"only the width", "ListWidth=3000\r\n", {3000, 2250}, false, true},
        {"only the height", "ListHeight=4500\r\n", {2385, 4500}, true, false},
        {"an empty width", "ListWidth=\r\nListHeight=4500\r\n", {2385, 4500}, true, false},
        {"sides of 0 and 1", "ListWidth=0\r\nListHeight=1\r\n", {0, 1}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir directory;
        QFile file(directory.filePath(u"vxc.ini"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\r\n" + c.ini);
        file.close();
        const auto placed = listPlacement(ClientSettings(ProfileFile(file.fileName())),
                                          QRect(600, 900, 9000, 6000), {2385, 2250});
        EXPECT_EQ(placed.twips.size(), c.size);
        EXPECT_EQ(placed.clientWidth, c.clientWidth);
        EXPECT_EQ(placed.clientHeight, c.clientHeight);
    }
}

}  // namespace
}  // namespace voxen

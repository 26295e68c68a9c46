#include "client/startup/WindowPlacement.h"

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
    EXPECT_EQ(listPlacement(settings(), main, {2385, 2250}), QRect(9600, 900, 2385, 2250));
    savePlacement(settings(), kListPlacement, QRect(15, 30, 3000, 4500));
    EXPECT_EQ(listPlacement(settings(), main, {2385, 2250}), QRect(15, 30, 3000, 4500));
}

}  // namespace
}  // namespace voxen

// What the one-line box takes for the length limit the server sends.
#include "client/title/OneLineLimit.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

TEST(OneLineLimit, ASmallerLimitThanTheStartingOneTypesAsTheStartingOneAndZeroAsNone) {
    const struct {
        int received;
        int takes;
    } cases[] = {
        {0, 32767}, {1, 150}, {149, 150}, {150, 150}, {151, 151}, {500, 500}, {32767, 32767},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(oneLineInputLimit(c.received), c.takes) << c.received;
    }
}

}  // namespace
}  // namespace voxen::testing

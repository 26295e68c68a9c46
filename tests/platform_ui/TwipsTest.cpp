#include "platform/ui/Twips.h"

#include <gtest/gtest.h>

namespace voxen {
namespace {

TEST(Twips, ConvertWithTheLogicalDpi) {
    struct Case {
        int twips;
        qreal dpi;
        int pixels;
    };
    const Case cases[] = {
        {15, 96, 1}, {1440, 96, 96}, {7500, 96, 500}, {-45, 96, -3}, {1440, 144, 144}, {10, 144, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(twipsToPixels(c.twips, c.dpi), c.pixels);
    }
    EXPECT_EQ(pixelsToTwips(500, 96), 7500);
    EXPECT_EQ(pixelsToTwips(1, 144), 10);
    EXPECT_EQ(twipsToPixels(QRect(60, 60, 3900, 3810), 96), QRect(4, 4, 260, 254));
}

}  // namespace
}  // namespace voxen

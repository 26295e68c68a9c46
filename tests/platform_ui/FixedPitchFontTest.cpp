#include "platform/ui/FixedPitchFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace voxen {
namespace {

TEST(FixedPitchFont, DoubleByteCharactersAreTwiceAsWideAtEvenSizes) {
    if (!QFontDatabase::hasFamily(QStringLiteral("IPAGothic"))) {
        GTEST_SKIP() << "IPAGothic is not installed";
    }
    for (int pixels : {10, 12, 14, 16}) {
        SCOPED_TRACE(pixels);
        const QFont font = fixedPitchFont(pixels);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("IPAGothic"));
        const QFontMetrics metrics(font);
        const int single = metrics.horizontalAdvance(QStringLiteral("a"));
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("W")), single);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("あ")), 2 * single);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("漢")), 2 * single);
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("ｱ")), single);
    }
}

TEST(FixedPitchFont, AsksForTheRequestedPixelSize) {
    EXPECT_EQ(fixedPitchFont(13).pixelSize(), 13);
    EXPECT_TRUE(fixedPitchFont(13).fixedPitch());
}

}  // namespace
}  // namespace voxen

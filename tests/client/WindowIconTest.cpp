// The window icon: the picture the SVG engine drew from the icon's SVG, at every size the window
// system is given, now without that engine in the process.
#include "client/icons/WindowIcon.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace voxen {
namespace {

bool svgEngineLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Svg");
}

// The largest difference of a channel between two pictures of one size.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

TEST(WindowIcon, IsTheSvgsPictureAtEverySizeTheWindowSystemIsGivenWithoutTheSvgEngine) {
    const QIcon icon = windowIcon();
    const QList<QSize> sizes{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    ASSERT_EQ(icon.availableSizes(), sizes);
    std::vector<QImage> shown;
    for (const QSize& size : sizes) {
        shown.push_back(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_FALSE(svgEngineLoaded());

    const QIcon drawn(QStringLiteral(VXC_ICON_SVG));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const QImage before =
            drawn.pixmap(sizes[i]).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown[i].size(), before.size());
        EXPECT_LE(largestDifference(shown[i], before), 1) << sizes[i].width();
    }
}

}  // namespace
}  // namespace voxen

#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace voxen {

namespace {
constexpr qreal kTwipsPerInch = 1440.0;
}

qreal logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

int twipsToPixels(int twips, qreal dpi) {
    return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch));
}

int pixelsToTwips(int pixels, qreal dpi) {
    return static_cast<int>(std::lround(pixels * kTwipsPerInch / dpi));
}

QRect twipsToPixels(const QRect& twips, qreal dpi) {
    return {twipsToPixels(twips.x(), dpi), twipsToPixels(twips.y(), dpi),
            twipsToPixels(twips.width(), dpi), twipsToPixels(twips.height(), dpi)};
}

}  // namespace voxen

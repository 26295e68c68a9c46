#include "client/window/WindowGeometry.h"

#include "platform/ui/Twips.h"

#include <QWidget>

namespace voxen {

namespace {

QSize frameExtra(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

}  // namespace

void placeWindow(QWidget* window, const QRect& frameTwips) {
    const QRect pixels = twipsToPixels(frameTwips);
    window->move(pixels.topLeft());
    window->resize((pixels.size() - frameExtra(window)).expandedTo({1, 1}));
}

QRect windowPlacement(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return {pixelsToTwips(frame.x()), pixelsToTwips(frame.y()), pixelsToTwips(frame.width()),
            pixelsToTwips(frame.height())};
}

bool isNormalWindow(const QWidget* window) {
    return (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

void fitFrame(QWidget* window, const QRect& frameTwips) {
    if (isNormalWindow(window) && frameExtra(window) != QSize(0, 0)) {
        placeWindow(window, frameTwips);
    }
}

}  // namespace voxen

#include "client/startup/WindowPlacement.h"

namespace voxen {

namespace {

QRect readPlacement(const ClientSettings& settings, const PlacementKeys& keys, QRect defaults) {
    const int left = settings.read(keys.left, defaults.x());
    const int top = settings.read(keys.top, defaults.y());
    const int height = settings.read(keys.height, defaults.height());
    const int width = settings.read(keys.width, defaults.width());
    return {left, top, width, height};
}

// A missing or empty value reads as whatever default is asked for; a stored one reads the same.
bool isStored(const ClientSettings& settings, IntSetting key) {
    return settings.read(key, 0) != 0 || settings.read(key, 1) != 1;
}

}  // namespace

int halfToEven(int value) {
    const int floorHalf = value >= 0 ? value / 2 : -((-value + 1) / 2);
    if (value % 2 == 0) {
        return floorHalf;
    }
    return floorHalf % 2 == 0 ? floorHalf : floorHalf + 1;
}

QRect mainPlacement(const ClientSettings& settings, QSize screen, QSize design) {
    const QRect centred{halfToEven(screen.width() - design.width()),
                        halfToEven(screen.height() - design.height()), design.width(),
                        design.height()};
    return readPlacement(settings, kMainPlacement, centred);
}

Placement listPlacement(const ClientSettings& settings, const QRect& mainWindow, QSize design) {
    const QRect beside{mainWindow.x() + mainWindow.width(), mainWindow.y(), design.width(),
                       design.height()};
    return {readPlacement(settings, kListPlacement, beside),
            !isStored(settings, kListPlacement.width), !isStored(settings, kListPlacement.height)};
}

void savePlacement(const ClientSettings& settings, const PlacementKeys& keys, const QRect& frame) {
    settings.write(keys.left, frame.x());
    settings.write(keys.top, frame.y());
    settings.write(keys.height, frame.height());
    settings.write(keys.width, frame.width());
}

}  // namespace voxen

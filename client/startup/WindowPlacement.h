#pragma once

#include "client/settings/ClientSettings.h"

#include <QRect>
#include <QSize>

namespace voxen {

// Where a window's outer frame goes, in twips, as the four settings keys store it.
struct PlacementKeys {
    IntSetting left;
    IntSetting top;
    IntSetting height;
    IntSetting width;
};

inline constexpr PlacementKeys kMainPlacement{client_settings::kMainLeft, client_settings::kMainTop,
                                              client_settings::kMainHeight,
                                              client_settings::kMainWidth};
inline constexpr PlacementKeys kListPlacement{client_settings::kListLeft, client_settings::kListTop,
                                              client_settings::kListHeight,
                                              client_settings::kListWidth};

// Where a window goes, in twips: the top-left of its outer frame, and a size that is the outer
// frame's where a key gave it and the client area's where the design size stands in.
struct Placement {
    QRect twips;
    bool clientWidth = false;
    bool clientHeight = false;
};

// Half of a whole number, a half going to the nearest even number.
int halfToEven(int value);

// Missing keys: the design size, centred on the screen.
QRect mainPlacement(const ClientSettings& settings, QSize screen, QSize design);

// Missing keys: a client area of the design size, the frame just right of the main window and
// aligned with its top.
Placement listPlacement(const ClientSettings& settings, const QRect& mainWindow, QSize design);

void savePlacement(const ClientSettings& settings, const PlacementKeys& keys, const QRect& frame);

}  // namespace voxen

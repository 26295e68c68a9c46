#pragma once

#include <QRect>

class QWidget;

namespace voxen {

// Outer-frame geometry in twips, the way the settings keys hold it.
void placeWindow(QWidget* window, const QRect& frameTwips);
QRect windowPlacement(const QWidget* window);

// Neither minimised nor maximised: the only state whose placement is worth keeping.
bool isNormalWindow(const QWidget* window);

// Once the window manager has put a frame around the window, its inner size is made smaller so
// that the outer size is the one placed.
void fitFrame(QWidget* window, const QRect& frameTwips);

}  // namespace voxen

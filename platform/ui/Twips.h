#pragma once

#include <QPoint>
#include <QRect>

// Window geometry is stored in twips (1/1440 inch), converted with the screen's logical DPI.
namespace voxen {

qreal logicalDpi();

int twipsToPixels(int twips, qreal dpi = logicalDpi());
int pixelsToTwips(int pixels, qreal dpi = logicalDpi());
QRect twipsToPixels(const QRect& twips, qreal dpi = logicalDpi());

}  // namespace voxen

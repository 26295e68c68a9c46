#include "client/window/Palette.h"

#include <QPalette>
#include <QWidget>

namespace voxen {

QColor toQColor(BgrColour colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

void applyColours(QWidget* widget, const ColourScheme& colours) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, toQColor(colours.background));
    palette.setColor(QPalette::Text, toQColor(colours.text));
    widget->setPalette(palette);
}

}  // namespace voxen

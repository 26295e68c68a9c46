#pragma once

#include "client/settings/ColourScheme.h"

#include <QColor>

class QWidget;

namespace voxen {

QColor toQColor(BgrColour colour);

// The scheme's background and text colour on an input box or list.
void applyColours(QWidget* widget, const ColourScheme& colours);

}  // namespace voxen

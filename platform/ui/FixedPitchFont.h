#pragma once

#include <QFont>

namespace voxen {

// A fixed-pitch font in which a double-byte character is exactly twice as wide as a single-byte
// one, so Shift-JIS byte columns line up: IPAGothic, else the system's fixed font.
QFont fixedPitchFont(int pixelSize);

}  // namespace voxen

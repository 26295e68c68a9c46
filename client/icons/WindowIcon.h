#pragma once

#include <QIcon>

namespace voxen {

// The client's window icon, from PNG files rendered from its SVG at build time at the sizes the
// window system is given.
QIcon windowIcon();

}  // namespace voxen

#pragma once

#include <QString>

namespace voxen {

// Where a program keeps its files: $VOXEN_HOME when set and not empty, else the executable's
// directory.
QString programDirectory();

// programDirectory() + "/" + fileName (no second '/' when the directory ends with one).
QString programFile(const QString& fileName);

}  // namespace voxen

#pragma once

#include <QString>

namespace voxen {

// Where a program keeps its files: $VOXEN_HOME when set, else the executable's directory.
QString programDirectory();

// programDirectory() + "/" + fileName.
QString programFile(const QString& fileName);

}  // namespace voxen

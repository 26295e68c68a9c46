#pragma once

#include <QString>
#include <QStringView>

namespace voxen {

// "Voxen - Server (" + hint + ")".
QString titleWithHint(QStringView hint);

}  // namespace voxen

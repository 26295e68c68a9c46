#pragma once

#include <QStringView>

namespace voxen {

// The hint an element shows in the window title; an empty view for an element without one.
QStringView serverHintFor(QStringView elementName);

// "Voxen - Server (" + hint + ")".
QString titleWithHint(QStringView hint);

}  // namespace voxen

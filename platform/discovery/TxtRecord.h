#pragma once

#include <QByteArray>

#include <utility>
#include <vector>

namespace voxen {

// A DNS-SD TXT record: its key=value strings in order, as bytes on the wire.
using TxtRecord = std::vector<std::pair<QByteArray, QByteArray>>;

}  // namespace voxen

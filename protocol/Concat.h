#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace voxen::wire {

// The parts joined in one allocation: the relay composes a line per message and recipient set.
template <typename... Parts>
QByteArray concat(const Parts&... parts) {
    QByteArray out;
    out.reserve((QByteArrayView(parts).size() + ...));
    (out.append(QByteArrayView(parts)), ...);
    return out;
}

}  // namespace voxen::wire

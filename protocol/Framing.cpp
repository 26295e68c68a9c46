#include "protocol/Framing.h"

#include "protocol/Concat.h"

namespace voxen::wire {

QByteArray frame(QByteArrayView body) {
    return concat(kLineBreak, body, kLineBreak);
}

}  // namespace voxen::wire

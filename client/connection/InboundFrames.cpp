#include "client/connection/InboundFrames.h"

#include "protocol/Framing.h"

namespace voxen {

QList<QByteArray> InboundFrames::take(QByteArrayView arrival) {
    m_tail.append(arrival);
    QList<QByteArray> bodies;
    const qsizetype used = wire::forEachFrame(
        m_tail, [&bodies](QByteArrayView body) { bodies.append(body.toByteArray()); });
    m_tail.remove(0, used);
    if (m_tail.size() > kTailCap) {
        m_tail.clear();
    }
    return bodies;
}

}  // namespace voxen

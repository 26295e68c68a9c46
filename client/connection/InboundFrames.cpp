#include "client/connection/InboundFrames.h"

#include "protocol/Framing.h"

namespace voxen {

QList<QByteArray> InboundFrames::take(QByteArrayView arrival) {
    const QByteArray joined = m_tail + arrival;
    QList<QByteArray> bodies;
    const qsizetype used = wire::forEachFrame(
        joined, [&bodies](QByteArrayView body) { bodies.append(body.toByteArray()); });
    m_tail = joined.sliced(used);
    if (m_tail.size() > kTailCap) {
        m_tail.clear();
    }
    return bodies;
}

}  // namespace voxen

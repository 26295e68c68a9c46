#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace voxen {

// Cuts the server's stream into message bodies. What follows the last complete pair of line
// breaks (an unpaired break, a lone CR, half a double-byte character) is kept and joined to the
// next arrival, so a message split by the network is still read whole.
class InboundFrames {
public:
    // A tail longer than this is not a message in the making; it is dropped.
    static constexpr qsizetype kTailCap = 64 * 1024;

    QList<QByteArray> take(QByteArrayView arrival);
    void reset() { m_tail.clear(); }
    qsizetype tailSize() const { return m_tail.size(); }

private:
    QByteArray m_tail;
};

}  // namespace voxen

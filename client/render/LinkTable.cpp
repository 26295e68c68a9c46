#include "client/render/LinkTable.h"

namespace voxen {

void LinkTable::add(qint64 start, qint64 length) {
    const qint64 fromClear = start + m_dropped;
    if (m_slots.size() % kBlockEntries == 0) {
        m_blocks.push_back({fromClear, m_asidesErased + m_asides.size()});
    }
    const Block& block = m_blocks.back();
    const qint64 offset = fromClear - block.start;
    if (0 <= offset && offset < kAside && 0 <= length && length <= kLongestInSlot) {
        m_slots.push_back({static_cast<quint16>(offset), static_cast<quint16>(length)});
        return;
    }
    const std::size_t aside = m_asidesErased + m_asides.size() - block.firstAside;
    m_slots.push_back({kAside, static_cast<quint16>(aside)});
    m_asides.push_back({fromClear, length});
}

void LinkTable::clear() {
    m_blocks.clear();
    m_slots.clear();
    m_asides.clear();
    m_first = 0;
    m_asidesErased = 0;
    m_dropped = 0;
}

void LinkTable::dropFront(qint64 count) {
    m_dropped += count;
    while (m_first < m_slots.size() && stored(m_first).start < m_dropped) {
        ++m_first;
    }
    if (2 * m_first > m_slots.size()) {
        eraseDroppedBlocks();
    }
}

// The dropped entries go once they are half of all, in whole blocks, so that slot n stays in
// block n / kBlockEntries.
void LinkTable::eraseDroppedBlocks() {
    const std::size_t blocks = m_first / kBlockEntries;
    const std::size_t keptAside =
        blocks < m_blocks.size() ? m_blocks[blocks].firstAside : m_asidesErased + m_asides.size();
    m_asides.erase(m_asides.begin(),
                   m_asides.begin() + static_cast<qsizetype>(keptAside - m_asidesErased));
    m_asidesErased = keptAside;
    m_blocks.erase(m_blocks.begin(), m_blocks.begin() + static_cast<qsizetype>(blocks));
    m_slots.erase(m_slots.begin(),
                  m_slots.begin() + static_cast<qsizetype>(blocks * kBlockEntries));
    m_first -= blocks * kBlockEntries;
}

}  // namespace voxen

#include "client/render/LinkTable.h"

namespace voxen {

void LinkTable::add(qint64 start, qint64 length) {
    const qint64 fromClear = start + m_dropped;
    if (m_firstBlockDropped + m_slots.size() == m_blocks.size() * kBlockEntries) {
        m_blocks.push_back({fromClear, m_asidesDropped + m_asides.size()});
    }
    const Block& block = m_blocks.back();
    const qint64 offset = fromClear - block.start;
    if (0 <= offset && offset < kAside && 0 <= length && length <= kLongestInSlot) {
        m_slots.push_back({static_cast<quint16>(offset), static_cast<quint16>(length)});
        return;
    }
    const std::size_t aside = m_asidesDropped + m_asides.size() - block.firstAside;
    m_slots.push_back({kAside, static_cast<quint16>(aside)});
    m_asides.push_back({fromClear, length});
}

void LinkTable::clear() {
    m_blocks.clear();
    m_slots.clear();
    m_asides.clear();
    m_firstBlockDropped = 0;
    m_asidesDropped = 0;
    m_dropped = 0;
}

void LinkTable::dropFront(qint64 count) {
    m_dropped += count;
    while (!m_slots.empty() && stored(0).start < m_dropped) {
        if (m_slots.front().offset == kAside) {
            m_asides.pop_front();
            ++m_asidesDropped;
        }
        m_slots.pop_front();
        if (++m_firstBlockDropped == kBlockEntries) {
            m_blocks.pop_front();
            m_firstBlockDropped = 0;
        }
    }
}

}  // namespace voxen

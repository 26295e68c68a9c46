#pragma once

#include <QtGlobal>

#include <cstddef>
#include <deque>

namespace voxen {

// One drawn address: the view index of its first character and its length. Its characters are
// read from the view when it is clicked.
struct LinkEntry {
    qint64 start = 0;
    qint64 length = 0;

    // The index of its last character.
    qint64 end() const { return start + length - 1; }

    friend bool operator==(const LinkEntry&, const LinkEntry&) = default;
};

// Every address drawn in the conversation view, in drawing order, as view indexes. Positions are
// 64-bit, so links are recorded at any length of the conversation.
class LinkTable {
public:
    // Entries share a start in runs of this many, the oldest run first.
    static constexpr std::size_t kBlockEntries = 64;

    void add(qint64 start, qint64 length);
    void clear();
    // The view dropped its first `count` characters, whole paragraphs: the addresses in them go
    // and every other one moves up by as much.
    void dropFront(qint64 count);

    bool empty() const { return m_slots.empty(); }
    qsizetype size() const { return static_cast<qsizetype>(m_slots.size()); }
    // From 0, the oldest first.
    LinkEntry at(qsizetype index) const {
        const LinkEntry entry = stored(static_cast<std::size_t>(index));
        return {entry.start - m_dropped, entry.length};
    }
    LinkEntry newest() const { return at(size() - 1); }

private:
    // A line of nested addresses holds one for every seven characters, so an entry takes 4
    // bytes (and a quarter of its block's 16): its distance from its block's start and its
    // length, 16 bits each. One that does not fit is kept whole aside, and its slot says which of
    // its block's entries aside it is: a line may be as long as the server lets it. Deques, so
    // that the table neither copies itself to grow nor keeps what was dropped.
    struct Slot {
        quint16 offset;
        quint16 length;
    };
    static constexpr quint16 kAside = 0xFFFF;  // as an offset: the entry is kept aside
    static constexpr qint64 kLongestInSlot = 0xFFFF;

    // The first block's first m_firstBlockDropped entries were dropped. A block's start, and the
    // starts of the entries kept aside, count from the view's start at the last clear: they never
    // need rebasing.
    struct Block {
        qint64 start;
        std::size_t firstAside;  // counted like m_asidesDropped
    };

    // Entry n's start counted from the view's start at the last clear.
    LinkEntry stored(std::size_t n) const {
        const Block& block = m_blocks[(m_firstBlockDropped + n) / kBlockEntries];
        const Slot slot = m_slots[n];
        if (slot.offset == kAside) {
            return m_asides[block.firstAside - m_asidesDropped + slot.length];
        }
        return {block.start + slot.offset, slot.length};
    }

    std::deque<Block> m_blocks;
    std::deque<Slot> m_slots;
    std::deque<LinkEntry> m_asides;
    std::size_t m_firstBlockDropped = 0;
    std::size_t m_asidesDropped = 0;  // since the last clear
    qint64 m_dropped = 0;             // characters dropped from the view since the last clear
};

}  // namespace voxen

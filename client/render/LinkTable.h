#pragma once

#include <QtGlobal>

#include <vector>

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
    void add(qint64 start, qint64 length) {
        m_entries.push_back(
            {static_cast<quint32>(start + m_dropped - m_origin), static_cast<quint32>(length)});
    }
    void clear() {
        m_entries.clear();
        m_first = 0;
        m_dropped = 0;
        m_origin = 0;
    }
    // The view dropped its first `count` characters, whole paragraphs: the addresses in them go
    // and every other one moves up by as much.
    void dropFront(qint64 count) {
        m_dropped += count;
        while (m_first < m_entries.size() && m_entries[m_first].start + m_origin < m_dropped) {
            ++m_first;
        }
        // The dropped entries go once they are half of all, and the stored starts are rebased
        // long before they could outgrow 32 bits.
        if (2 * m_first > m_entries.size() || m_dropped - m_origin > kRebaseAfter) {
            m_entries.erase(m_entries.begin(), m_entries.begin() + qsizetype(m_first));
            m_first = 0;
            const auto shift = static_cast<quint32>(m_dropped - m_origin);
            for (Stored& entry : m_entries) {
                entry.start -= shift;
            }
            m_origin = m_dropped;
        }
    }

    bool empty() const { return size() == 0; }
    qsizetype size() const { return static_cast<qsizetype>(m_entries.size() - m_first); }
    // From 0, the oldest first.
    LinkEntry at(qsizetype index) const {
        const Stored& entry = m_entries[m_first + static_cast<std::size_t>(index)];
        return {entry.start + m_origin - m_dropped, entry.length};
    }
    LinkEntry newest() const { return at(size() - 1); }

private:
    // A line of nested addresses holds one for every seven characters, so an entry takes 8
    // bytes: a start counted from m_origin and a length. A document's positions are 31-bit, so
    // neither outgrows 32 bits while the origin stays within kRebaseAfter of what was dropped.
    struct Stored {
        quint32 start;
        quint32 length;
    };
    static constexpr qint64 kRebaseAfter = qint64{1} << 30;

    std::vector<Stored> m_entries;
    std::size_t m_first = 0;  // the entries before it were dropped
    qint64 m_dropped = 0;     // characters dropped from the view since the last clear
    qint64 m_origin = 0;      // stored starts count from the view's start when this many were
};

}  // namespace voxen

#pragma once

#include <QtGlobal>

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
    void add(qint64 start, qint64 length) {
        m_starts.push_back(start + m_dropped);
        m_lengths.push_back(static_cast<qint32>(length));
    }
    void clear() {
        m_starts.clear();
        m_lengths.clear();
        m_dropped = 0;
    }
    // The view dropped its first `count` characters, whole paragraphs: the addresses in them go
    // and every other one moves up by as much.
    void dropFront(qint64 count) {
        m_dropped += count;
        while (!m_starts.empty() && m_starts.front() < m_dropped) {
            m_starts.pop_front();
            m_lengths.pop_front();
        }
    }

    bool empty() const { return m_starts.empty(); }
    qsizetype size() const { return static_cast<qsizetype>(m_starts.size()); }
    // From 0, the oldest first.
    LinkEntry at(qsizetype index) const {
        const auto i = static_cast<std::size_t>(index);
        return {m_starts[i] - m_dropped, m_lengths[i]};
    }
    LinkEntry newest() const { return at(size() - 1); }

private:
    // Starts count from the view's first character at the last clear, so that a drop moves no
    // entry. Kept apart from the lengths, an entry costs 12 bytes: a line of nested addresses
    // holds one for every seven characters.
    std::deque<qint64> m_starts;
    std::deque<qint32> m_lengths;
    qint64 m_dropped = 0;
};

}  // namespace voxen

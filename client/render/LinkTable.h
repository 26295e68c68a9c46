#pragma once

#include <QString>

#include <vector>

namespace voxen {

// One drawn address: the view indexes of its first and last characters and its characters.
struct LinkEntry {
    qint64 end = 0;
    qint64 start = 0;
    QString url;

    friend bool operator==(const LinkEntry&, const LinkEntry&) = default;
};

// Every address drawn in the conversation view, in drawing order. Positions are 64-bit, so links
// are recorded at any length of the conversation.
class LinkTable {
public:
    void add(qint64 start, const QString& url) {
        m_entries.push_back({start + url.size() - 1, start, url});
    }
    void clear() { m_entries.clear(); }

    const std::vector<LinkEntry>& entries() const { return m_entries; }

private:
    std::vector<LinkEntry> m_entries;
};

}  // namespace voxen

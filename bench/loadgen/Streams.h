#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vxbench {

enum class Framing {
    Voxen,  // "\r\n" + body + "\r\n", concatenated
    Irc,    // body + "\r\n"
};

// Cuts a received byte stream into message bodies; a partial one waits for the next bytes.
class FrameReader {
public:
    explicit FrameReader(Framing framing) : m_framing(framing) {}

    // Calls onBody(std::string_view) for every complete body. False when the stream breaks the
    // framing; the rest of the stream cannot be trusted then.
    template <typename OnBody>
    bool feed(std::string_view bytes, OnBody&& onBody);

private:
    static constexpr std::string_view kBreak = "\r\n";

    template <typename OnBody>
    bool cut(std::string_view stream, std::size_t& consumed, OnBody& onBody) const;

    Framing m_framing;
    std::string m_pending;
};

template <typename OnBody>
bool FrameReader::feed(std::string_view bytes, OnBody&& onBody) {
    std::size_t consumed = 0;
    if (m_pending.empty()) {
        if (!cut(bytes, consumed, onBody)) {
            return false;
        }
        m_pending.assign(bytes.substr(consumed));
        return true;
    }
    m_pending.append(bytes);
    if (!cut(m_pending, consumed, onBody)) {
        return false;
    }
    m_pending.erase(0, consumed);
    return true;
}

template <typename OnBody>
bool FrameReader::cut(std::string_view stream, std::size_t& consumed, OnBody& onBody) const {
    const std::size_t lead = m_framing == Framing::Voxen ? kBreak.size() : 0;
    while (stream.size() - consumed >= lead + kBreak.size()) {
        if (lead != 0 && stream.substr(consumed, lead) != kBreak) {
            return false;
        }
        const std::size_t start = consumed + lead;
        const std::size_t end = stream.find(kBreak, start);
        if (end == std::string_view::npos) {
            break;
        }
        onBody(stream.substr(start, end - start));
        consumed = end + kBreak.size();
    }
    return true;
}

}  // namespace vxbench

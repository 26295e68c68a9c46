#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace voxen::fuzz {

// Reads a fuzz input front to back; past its end every read comes back short or empty.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    bool atEnd() const { return m_pos >= m_size; }
    std::optional<uint8_t> byte() {
        if (atEnd()) {
            return std::nullopt;
        }
        return m_data[m_pos++];
    }
    QByteArray bytes(size_t count) {
        count = std::min(count, m_size - m_pos);
        QByteArray out(reinterpret_cast<const char*>(m_data + m_pos),
                       static_cast<qsizetype>(count));
        m_pos += count;
        return out;
    }
    // A length byte L, or with L = 255 the next two bytes (little endian).
    size_t length() {
        size_t length = byte().value_or(0);
        if (length == 255) {
            length = byte().value_or(0);
            length |= size_t{byte().value_or(0)} << 8;
        }
        return length;
    }
    // A length, then text from that many bytes: a byte below 0xF0 is that character (controls,
    // CR and LF among them); from 0xF0 on the next two bytes are one UTF-16 unit (little
    // endian), so any character, a lone surrogate too, is reachable while plain text stays plain.
    QString text() {
        const QByteArray raw = bytes(length());
        QString text;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            const auto b = static_cast<uint8_t>(raw[i]);
            if (b < 0xF0 || i + 2 >= raw.size()) {
                text += QChar(b);
                continue;
            }
            text += QChar(static_cast<char16_t>(static_cast<uint8_t>(raw[i + 1]) |
                                                static_cast<uint8_t>(raw[i + 2]) << 8));
            i += 2;
        }
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

}  // namespace voxen::fuzz

#include "client/input/InputHistory.h"

#include <algorithm>

namespace voxen {

void InputHistory::record(const QString& line) {
    if (m_lines.size() >= kCapacity) {
        m_lines.removeFirst();
    }
    m_lines.append(line);
}

std::optional<QString> InputHistory::stepBack() {
    return step(-1);
}

std::optional<QString> InputHistory::stepForward() {
    return step(1);
}

std::optional<QString> InputHistory::step(int delta) {
    if (m_lines.isEmpty()) {
        return std::nullopt;
    }
    const int count = static_cast<int>(m_lines.size());
    if (m_restart) {
        m_restart = false;
        m_cursor = count;
    }
    m_cursor = std::clamp(m_cursor + delta, 0, count);
    return m_cursor < count ? m_lines.at(m_cursor) : QString();
}

}  // namespace voxen

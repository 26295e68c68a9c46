#include "server/log/ServerLog.h"

namespace voxen {

ServerLog::ServerLog(const Clock& clock, QString directory, OnScreen onScreen)
    : m_file(clock, std::move(directory)), m_onScreen(std::move(onScreen)) {}

void ServerLog::write(const QString& line) {
    if (m_errorFileEnabled) {
        m_file.append(line);
    }
    writeOnScreen(line);
}

void ServerLog::writeOnScreen(const QString& line) {
    m_onScreen(line);
}

}  // namespace voxen

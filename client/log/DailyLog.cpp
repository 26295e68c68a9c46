#include "client/log/DailyLog.h"

#include "common/ShiftJis.h"
#include "platform/time/Clock.h"

namespace voxen {

DailyLog::DailyLog(const Clock& clock, QString directory, FileStore& files)
    : m_clock(clock), m_directory(std::move(directory)), m_files(files) {}

QString DailyLog::currentPath() const {
    return m_directory + u'/' + m_clock.now().date().toString(u"yyyy.MM.dd") + u".txt";
}

void DailyLog::append(std::span<const QString> lines) {
    if (lines.empty()) {
        return;
    }
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toShiftJis(line);
        bytes += "\r\n";
    }
    const QString path = currentPath();
    if (m_open == nullptr || path != m_openPath || !m_open->atPath()) {
        m_open = m_files.openAppend(path);
        m_openPath = path;
    }
    // A file that failed a write is opened afresh for the next lines.
    if (m_open != nullptr && !m_open->append(bytes)) {
        m_open.reset();
    }
}

}  // namespace voxen

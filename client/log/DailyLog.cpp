#include "client/log/DailyLog.h"

#include "common/ShiftJis.h"
#include "platform/time/Clock.h"

namespace voxen {

DailyLog::DailyLog(const Clock& clock, QString directory, FileStore& files)
    : m_clock(clock), m_directory(std::move(directory)), m_files(files) {}

QString DailyLog::currentPath() const {
    return m_directory + u'/' + m_clock.now().date().toString(u"yyyy.MM.dd") + u".txt";
}

void DailyLog::append(std::span<const QString> lines) const {
    if (lines.empty()) {
        return;
    }
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toShiftJis(line);
        bytes += "\r\n";
    }
    m_files.append(currentPath(), bytes);
}

}  // namespace voxen

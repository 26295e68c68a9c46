#include "client/log/DailyLog.h"

#include "common/ShiftJis.h"
#include "platform/time/Clock.h"

#include <QFile>

namespace voxen {

DailyLog::DailyLog(const Clock& clock, QString directory)
    : m_clock(clock), m_directory(std::move(directory)) {}

QString DailyLog::currentPath() const {
    return m_directory + u'/' + m_clock.now().date().toString(u"yyyy.MM.dd") + u".txt";
}

void DailyLog::append(std::span<const QString> lines) const {
    if (lines.empty()) {
        return;
    }
    QFile file(currentPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += toShiftJis(line);
        bytes += "\r\n";
    }
    file.write(bytes);
}

}  // namespace voxen

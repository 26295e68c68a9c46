#include "server/log/ErrorFile.h"

#include "common/ShiftJis.h"
#include "platform/time/Clock.h"

#include <QFile>

namespace voxen {

ErrorFile::ErrorFile(const Clock& clock, QString directory)
    : m_clock(clock), m_directory(std::move(directory)) {}

QString ErrorFile::currentPath() const {
    return m_directory + u'/' + m_clock.now().date().toString(u"yyyy.MM.dd") + u".err";
}

void ErrorFile::append(const QString& line) const {
    QFile file(currentPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        return;
    }
    QByteArray bytes = toShiftJis(line);
    bytes.append("\r\n");
    file.write(bytes);
}

}  // namespace voxen

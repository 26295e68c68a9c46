#pragma once

#include "platform/files/FileStore.h"

#include <QString>
#include <QStringView>

#include <span>

namespace voxen {

class Clock;

// The conversation log: one file per day, "yyyy.mm.dd.txt" in the program directory, code page
// 932 lines ended by CRLF.
class DailyLog {
public:
    DailyLog(const Clock& clock, QString directory, FileStore& files = diskFiles());

    QString currentPath() const;

    // Opens today's file, appends the lines and closes it again; every failure is ignored and
    // the lines are lost.
    void append(std::span<const QString> lines) const;
    void append(const QString& line) const { append(std::span(&line, 1)); }

private:
    const Clock& m_clock;
    QString m_directory;
    FileStore& m_files;
};

}  // namespace voxen

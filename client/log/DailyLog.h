#pragma once

#include "platform/files/FileStore.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <span>

namespace voxen {

class Clock;

// The conversation log: one file per day, "yyyy.mm.dd.txt" in the program directory, code page
// 932 lines ended by CRLF. The day's file stays open between appends, and is opened anew when the
// day changes or the file at its path is gone.
class DailyLog {
public:
    DailyLog(const Clock& clock, QString directory, FileStore& files = diskFiles());

    QString currentPath() const;

    // Appends the lines to today's file, in the system's hands on return; every failure is
    // ignored and the lines are lost.
    void append(std::span<const QString> lines);
    void append(const QString& line) { append(std::span(&line, 1)); }

private:
    const Clock& m_clock;
    QString m_directory;
    FileStore& m_files;
    QString m_openPath;
    std::unique_ptr<AppendFile> m_open;
};

}  // namespace voxen

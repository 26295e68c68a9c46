#pragma once

#include <QString>

namespace voxen {

class Clock;

// The daily error file "YYYY.MM.DD.err" in a directory: code page 932 lines ended by CRLF.
class ErrorFile {
public:
    ErrorFile(const Clock& clock, QString directory);

    // The file named after today's date.
    QString currentPath() const;

    // Appends the line, creating the file; every failure is ignored.
    void append(const QString& line) const;

private:
    const Clock& m_clock;
    QString m_directory;
};

}  // namespace voxen

#pragma once

#include <QString>
#include <QStringView>

namespace voxen {

// A section/key/value initialisation file in code page 932 with CRLF line ends, read and written
// the way the Windows profile functions do. Every call reads the file anew.
class ProfileFile {
public:
    explicit ProfileFile(QString path);

    const QString& path() const { return m_path; }

    // The default when the file, section or key is missing or the value is empty; otherwise an
    // optional minus sign and the leading decimal digits (0 when there are none), saturating.
    int readInt(QStringView section, QStringView key, int defaultValue) const;

    // At most bufferSize - 1 bytes of the value (or of the default), never half a character.
    QString readString(QStringView section, QStringView key, QStringView defaultValue,
                       int bufferSize) const;

    // Replaces the value in place or appends the key at the end of its section, creating the
    // file and section when missing; every other line stays as found. The file is replaced
    // atomically. False when the value holds CR or LF or the file cannot be written.
    bool writeString(QStringView section, QStringView key, QStringView value) const;

private:
    QString m_path;
};

}  // namespace voxen

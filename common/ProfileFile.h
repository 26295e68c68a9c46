#pragma once

#include "platform/files/FileStore.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace voxen {

// A section/key/value initialisation file in code page 932 with CRLF line ends, read and written
// the way the Windows profile functions do. Every call sees the file as it is then: it is read anew
// unless the store's stamp shows it unchanged since the last read. Section and key names
// match case-insensitively with blanks around them ignored; the first matching section and the
// first matching key in it win. Lines starting with ';' and lines without '=' are not keys. A UTF-8
// byte order mark at the start of the file is passed over, and a write keeps it.
class ProfileFile {
public:
    // The file is reached through the store, which outlives this object.
    explicit ProfileFile(QString path, FileStore& files = diskFiles());

    const QString& path() const { return m_path; }

    // The default when the file, section or key is missing or the value is empty; otherwise an
    // optional minus sign and the leading decimal digits (0 when there are none), saturating.
    // The value is read as readString() reads it, so Port="1103" is 1103.
    int readInt(QStringView section, QStringView key, int defaultValue) const;

    // At most bufferSize - 1 bytes of the value (or of the default), never half a character.
    // Blanks around the value are dropped, then one pair of enclosing double quotes.
    QString readString(QStringView section, QStringView key, QStringView defaultValue,
                       int bufferSize) const;

    // Replaces the value in place or appends the key after the last key of its section, creating
    // the file and section when missing; every other byte stays as found. New lines end the way
    // the file's first line does (CRLF for a new file). The value is written as given, without
    // quotes. The file is replaced atomically. False, with the file untouched, when the value or
    // a name holds CR or LF, a name could not be found again (empty, '=' or a leading ';' or '['
    // in a key, ']' in a section, a character code page 932 lacks), or the file cannot be read or
    // written.
    bool writeString(QStringView section, QStringView key, QStringView value) const;

private:
    FileStore::Contents contents() const;

    QString m_path;
    FileStore* m_files;
    // The last read and the stamp the file had just before it, shared by the copies of this
    // object, which name the same file.
    struct LastRead {
        std::optional<FileStore::Stamp> stamp;
        FileStore::Contents contents;
    };
    std::shared_ptr<LastRead> m_lastRead;
};

}  // namespace voxen

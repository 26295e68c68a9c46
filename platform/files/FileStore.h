#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace voxen {

// Whole files by path, as the settings files and the daily log use them. An interface so that
// runs which write thousands of times a second can keep the files in memory.
class FileStore {
public:
    enum class Presence { Missing, Unreadable, Read };
    struct Contents {
        Presence presence = Presence::Missing;
        QByteArray bytes;  // what was read; empty unless Read
    };

    virtual ~FileStore() = default;

    // Missing when nothing is at the path; Unreadable when something is, but it is not a file or
    // cannot be read.
    virtual Contents read(const QString& path) const = 0;
    // Replaces the file with the bytes atomically, creating it when missing; false, with the
    // file untouched, when that fails.
    virtual bool replace(const QString& path, QByteArrayView bytes) = 0;
    // Appends the bytes, creating the file when missing; false when it cannot be written.
    virtual bool append(const QString& path, QByteArrayView bytes) = 0;
};

// The real file system.
FileStore& diskFiles();

}  // namespace voxen

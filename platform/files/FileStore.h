#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace voxen {

// A file held open for appending, as the daily log keeps its day's file between lines.
class AppendFile {
public:
    virtual ~AppendFile() = default;

    // Appends the bytes and hands them to the system before returning; false when they could not
    // all be written.
    virtual bool append(QByteArrayView bytes) = 0;
    // False once the path it was opened at no longer names it: deleted, or moved away.
    virtual bool atPath() const = 0;
};

// Whole files by path, as the settings files and the daily log use them. An interface so that
// runs which write thousands of times a second can keep the files in memory.
class FileStore {
public:
    enum class Presence { Missing, Unreadable, Read };
    struct Contents {
        Presence presence = Presence::Missing;
        QByteArray bytes;  // what was read; empty unless Read
    };

    // Tells one state of a path from another without reading the file.
    struct Stamp {
        std::array<qint64, 6> parts{};
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    virtual ~FileStore() = default;

    // Missing when nothing is at the path; Unreadable when something is, but it is not a file or
    // cannot be read.
    virtual Contents read(const QString& path) const = 0;
    // Two equal stamps of a path mean that read() gave the same contents at both; none when the
    // store cannot vouch for that at the moment.
    virtual std::optional<Stamp> stamp(const QString& path) const = 0;
    // Replaces the file with the bytes atomically, creating it when missing; false, with the
    // file untouched, when that fails.
    virtual bool replace(const QString& path, QByteArrayView bytes) = 0;
    // Opens the file for appending, creating it when missing; null when it cannot be.
    virtual std::unique_ptr<AppendFile> openAppend(const QString& path) = 0;
    // Appends the bytes, creating the file when missing; false when it cannot be written.
    bool append(const QString& path, QByteArrayView bytes);
};

// The real file system.
FileStore& diskFiles();

}  // namespace voxen

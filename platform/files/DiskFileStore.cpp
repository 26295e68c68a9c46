#include "platform/files/FileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace voxen {

namespace {

// A file system stamps a change with the time of its clock's last tick, which on some is two
// seconds long: a file changed less than that ago may change again without its times moving.
constexpr std::chrono::seconds kSettling{2};

std::chrono::nanoseconds sinceEpoch(const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

// Unbuffered, so that every append is in the system's hands when it returns.
class DiskAppendFile final : public AppendFile {
public:
    explicit DiskAppendFile(const QString& path)
        : m_file(path), m_encodedPath(QFile::encodeName(path)) {}

    bool open() {
        struct stat opened {};
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) ||
            ::fstat(m_file.handle(), &opened) != 0) {
            return false;
        }
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
        return true;
    }

    bool append(QByteArrayView bytes) override {
        return m_file.write(bytes.data(), bytes.size()) == bytes.size();
    }

    bool atPath() const override {
        struct stat named {};
        return ::stat(m_encodedPath.constData(), &named) == 0 && named.st_dev == m_device &&
               named.st_ino == m_inode;
    }

private:
    QFile m_file;
    QByteArray m_encodedPath;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

class DiskFileStore final : public FileStore {
public:
    Contents read(const QString& path) const override {
        const QFileInfo info(path);
        if (!info.exists()) {
            return {};
        }
        QFile file(path);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
            return {Presence::Unreadable, {}};
        }
        QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            return {Presence::Unreadable, {}};
        }
        return {Presence::Read, std::move(bytes)};
    }

    std::optional<Stamp> stamp(const QString& path) const override {
        const QByteArray name = QFile::encodeName(path);
        struct stat named {};
        if (::stat(name.constData(), &named) != 0) {
            // A missing file stays missing until something is put at its path.
            return errno == ENOENT ? std::optional<Stamp>(Stamp{}) : std::nullopt;
        }
        const std::chrono::nanoseconds modified = sinceEpoch(named.st_mtim);
        const std::chrono::nanoseconds changed = sinceEpoch(named.st_ctim);
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        if (now - std::max(modified, changed) < kSettling) {
            return std::nullopt;
        }
        // Stored with a mode, so that none equals the stamp of a missing file.
        return Stamp{{static_cast<qint64>(named.st_dev), static_cast<qint64>(named.st_ino),
                      static_cast<qint64>(named.st_mode), static_cast<qint64>(named.st_size),
                      modified.count(), changed.count()}};
    }

    bool replace(const QString& path, QByteArrayView bytes) override {
        QSaveFile file(path);
        // Unbuffered: a short write (full disk) shows in write()'s count; a buffered one is lost
        // in commit(), which then renames the truncated file into place.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        if (file.write(bytes.data(), bytes.size()) != bytes.size()) {
            file.cancelWriting();
            return false;
        }
        return file.commit();
    }

    std::unique_ptr<AppendFile> openAppend(const QString& path) override {
        auto file = std::make_unique<DiskAppendFile>(path);
        return file->open() ? std::move(file) : nullptr;
    }
};

}  // namespace

FileStore& diskFiles() {
    static DiskFileStore disk;
    return disk;
}

}  // namespace voxen

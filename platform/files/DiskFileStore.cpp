#include "platform/files/FileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <sys/stat.h>

namespace voxen {

namespace {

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

#include "platform/files/FileStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace voxen {

namespace {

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

    bool append(const QString& path, QByteArrayView bytes) override {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Append) &&
               file.write(bytes.data(), bytes.size()) == bytes.size();
    }
};

}  // namespace

FileStore& diskFiles() {
    static DiskFileStore disk;
    return disk;
}

}  // namespace voxen

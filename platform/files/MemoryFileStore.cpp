#include "platform/files/MemoryFileStore.h"

namespace voxen {

namespace {

// Nothing removes a file from the store, so it stays at its path.
class MemoryAppendFile final : public AppendFile {
public:
    // By its path, as the store's other files may move its bytes.
    MemoryAppendFile(QHash<QString, MemoryFileStore::File>& files, QString path)
        : m_files(files), m_path(std::move(path)) {}
    bool append(QByteArrayView bytes) override {
        MemoryFileStore::File& file = m_files[m_path];
        file.bytes.append(bytes);
        ++file.changes;
        return true;
    }
    bool atPath() const override { return true; }

private:
    QHash<QString, MemoryFileStore::File>& m_files;
    QString m_path;
};

}  // namespace

FileStore::Contents MemoryFileStore::read(const QString& path) const {
    const auto file = m_files.constFind(path);
    if (file == m_files.cend()) {
        return {};
    }
    return {Presence::Read, file->bytes};
}

std::optional<FileStore::Stamp> MemoryFileStore::stamp(const QString& path) const {
    const auto file = m_files.constFind(path);
    // A missing file has made no change; a file once there stays.
    return Stamp{{file == m_files.cend() ? 0 : 1 + file->changes}};
}

bool MemoryFileStore::replace(const QString& path, QByteArrayView bytes) {
    File& file = m_files[path];
    file.bytes = bytes.toByteArray();
    ++file.changes;
    return true;
}

std::unique_ptr<AppendFile> MemoryFileStore::openAppend(const QString& path) {
    m_files[path];  // created when missing
    return std::make_unique<MemoryAppendFile>(m_files, path);
}

}  // namespace voxen

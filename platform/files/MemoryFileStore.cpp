#include "platform/files/MemoryFileStore.h"

namespace voxen {

FileStore::Contents MemoryFileStore::read(const QString& path) const {
    const auto file = m_files.constFind(path);
    if (file == m_files.cend()) {
        return {};
    }
    return {Presence::Read, *file};
}

bool MemoryFileStore::replace(const QString& path, QByteArrayView bytes) {
    m_files.insert(path, bytes.toByteArray());
    return true;
}

bool MemoryFileStore::append(const QString& path, QByteArrayView bytes) {
    m_files[path].append(bytes);
    return true;
}

}  // namespace voxen

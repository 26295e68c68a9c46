#include "platform/files/FileStore.h"

namespace voxen {

bool FileStore::append(const QString& path, QByteArrayView bytes) {
    const std::unique_ptr<AppendFile> file = openAppend(path);
    return file != nullptr && file->append(bytes);
}

}  // namespace voxen

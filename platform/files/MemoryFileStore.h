#pragma once

#include "platform/files/FileStore.h"

#include <QHash>

namespace voxen {

// Files held in memory, for fuzzers and tests that must not wait for the disk. No path is a
// folder and every write succeeds.
class MemoryFileStore final : public FileStore {
public:
    Contents read(const QString& path) const override;
    bool replace(const QString& path, QByteArrayView bytes) override;
    std::unique_ptr<AppendFile> openAppend(const QString& path) override;

private:
    QHash<QString, QByteArray> m_files;
};

}  // namespace voxen

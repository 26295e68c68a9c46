#pragma once

#include "platform/files/FileStore.h"

#include <QHash>

namespace voxen {

// Files held in memory, for fuzzers and tests that must not wait for the disk. No path is a
// folder and every write succeeds.
class MemoryFileStore final : public FileStore {
public:
    Contents read(const QString& path) const override;
    // A count of the file's changes.
    std::optional<Stamp> stamp(const QString& path) const override;
    bool replace(const QString& path, QByteArrayView bytes) override;
    std::unique_ptr<AppendFile> openAppend(const QString& path) override;

    // A file and how often it was written.
    struct File {
        QByteArray bytes;
        qint64 changes = 0;
    };

private:
    QHash<QString, File> m_files;
};

}  // namespace voxen

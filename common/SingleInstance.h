#pragma once

#include <QLockFile>
#include <QString>

namespace voxen {

// Holds a lock file in a directory for the life of the object; a lock left by a crashed process
// is taken over.
class SingleInstance {
public:
    SingleInstance(const QString& directory, const QString& name);

    // False only when another live process holds the lock; true without a lock when the
    // directory cannot hold one.
    bool acquire();

private:
    QLockFile m_lock;
};

}  // namespace voxen

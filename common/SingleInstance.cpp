#include "common/SingleInstance.h"

namespace voxen {

SingleInstance::SingleInstance(const QString& directory, const QString& name)
    : m_lock(directory + u'/' + name) {
    // No age limit: a live holder keeps its lock however long it runs; a dead one is still
    // detected by its process id.
    m_lock.setStaleLockTime(0);
}

bool SingleInstance::acquire() {
    // QLockFile refuses a second tryLock on a lock it already holds.
    if (m_lock.isLocked() || m_lock.tryLock(0)) {
        return true;
    }
    // A directory where no lock can be made says nothing about another instance.
    return m_lock.error() != QLockFile::LockFailedError;
}

}  // namespace voxen

#include "platform/ResetProbe.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace voxen {

void ResetProbe::watch(qintptr descriptor) {
    release();
#ifdef Q_OS_LINUX
    if (descriptor >= 0) {
        m_descriptor = ::fcntl(static_cast<int>(descriptor), F_DUPFD_CLOEXEC, 0);
    }
#else
    Q_UNUSED(descriptor);
#endif
}

bool ResetProbe::wasReset() const {
#ifdef Q_OS_LINUX
    if (m_descriptor < 0) {
        return false;
    }
    tcp_info info{};
    socklen_t length = sizeof info;
    if (::getsockopt(m_descriptor, IPPROTO_TCP, TCP_INFO, &info, &length) != 0) {
        return false;
    }
    return info.tcpi_state == TCP_CLOSE;
#else
    return false;
#endif
}

void ResetProbe::release() {
#ifdef Q_OS_LINUX
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
#endif
}

}  // namespace voxen

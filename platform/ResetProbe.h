#pragma once

#include <QtGlobal>

namespace voxen {

// Qt reports a peer's reset (RST) as RemoteHostClosedError, like an orderly close, and closes
// the descriptor before saying so. A duplicate of the descriptor keeps the kernel's view of the
// connection readable until then: CLOSE after a reset, CLOSE_WAIT after the peer's FIN.
// Without TCP_INFO (not Linux) every end reads as orderly.
class ResetProbe {
public:
    ResetProbe() = default;
    ResetProbe(const ResetProbe&) = delete;
    ResetProbe& operator=(const ResetProbe&) = delete;
    ~ResetProbe() { release(); }

    void watch(qintptr descriptor);
    bool wasReset() const;
    // Must run before Qt closes or aborts its descriptor, or the connection would stay open.
    void release();

private:
    int m_descriptor = -1;
};

}  // namespace voxen

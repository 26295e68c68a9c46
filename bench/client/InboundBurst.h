#pragma once

#include <QString>

#include <vector>

namespace voxen::bench {

// Lines per second from the moment a server on loopback starts writing the lines as one burst
// until the client's conversation view holds the last of them: the real endpoint, connection,
// framing, decoding, composing and view, in a client window on the current platform.
// Returns 0 and says why in `failure` when the lines did not all arrive in time.
double inboundLinesPerSecond(const std::vector<QString>& lines, QString& failure);

}  // namespace voxen::bench

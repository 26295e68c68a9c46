#pragma once

#include <functional>

namespace voxen {

// Ends the application's event loop with exitCode once pending() reaches 0, or after boundMs
// at the latest, so the last notices still reach the clients without a peer holding us up.
void exitAfterFlush(std::function<int()> pending, int boundMs, int exitCode);

}  // namespace voxen

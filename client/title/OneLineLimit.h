#pragma once

namespace voxen {

// Characters the one-line box takes before the server's limit arrives, and at least after it:
// a smaller limit would stop the typing before any command could be written. The server still
// refuses what is too long for it.
inline constexpr int kLeastOneLineLimit = 150;

// The one-line box's limit for a received length limit; 0, no limit, is the widest a line edit
// takes.
int oneLineInputLimit(int receivedLimit);

}  // namespace voxen

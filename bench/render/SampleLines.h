#pragma once

#include <QString>

#include <vector>

namespace voxen::bench {

// Server lines as a busy conversation brings them: public lines of different lengths, some with
// an address, private lines and notices, the same sequence on every run.
std::vector<QString> sampleLines(int count);

}  // namespace voxen::bench

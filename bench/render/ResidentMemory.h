#pragma once

namespace voxen::bench {

// This process's resident memory (VmRSS) in kB, or -1 when /proc cannot tell.
long residentKb();

}  // namespace voxen::bench

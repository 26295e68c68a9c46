#pragma once

#include <cstdint>
#include <optional>

namespace vxbench {

// CPU time a process has used so far, in microseconds, from /proc/PID/stat.
struct CpuTime {
    std::int64_t userUs = 0;
    std::int64_t systemUs = 0;
    std::int64_t totalUs() const { return userUs + systemUs; }
};

std::optional<CpuTime> readCpuTime(int pid);

// Peak resident set size (VmHWM) in kB from /proc/PID/status.
std::optional<std::int64_t> readPeakResidentKb(int pid);

}  // namespace vxbench

#include "loadgen/ProcStat.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace vxbench {

namespace {

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The resolution of utime and stime: one clock tick, in microseconds.
std::int64_t cpuTickUs() {
    return 1'000'000 / sysconf(_SC_CLK_TCK);
}

}  // namespace

std::optional<CpuTime> readCpuTime(int pid) {
    const auto text = readFile("/proc/" + std::to_string(pid) + "/stat");
    if (!text) {
        return std::nullopt;
    }
    // The command name may hold spaces and parentheses; the fields start after the last ')'.
    const auto close = text->rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text->substr(close + 1));
    std::string field;
    // State is field 3; utime and stime are fields 14 and 15.
    for (int skip = 3; skip <= 13; ++skip) {
        fields >> field;
    }
    long long utime = 0;
    long long stime = 0;
    if (!(fields >> utime >> stime)) {
        return std::nullopt;
    }
    const std::int64_t tick = cpuTickUs();
    return CpuTime{utime * tick, stime * tick};
}

std::optional<std::int64_t> readPeakResidentKb(int pid) {
    const auto text = readFile("/proc/" + std::to_string(pid) + "/status");
    if (!text) {
        return std::nullopt;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoll(line.substr(6));
        }
    }
    return std::nullopt;
}

}  // namespace vxbench

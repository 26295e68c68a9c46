// vxbench-loadgen: drives a relay on 127.0.0.1 with N clients and reports what it measured as
// one "RESULT key=value ..." line on standard output; progress and errors go to standard error.
#include "loadgen/Bench.h"
#include "loadgen/Options.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using vxbench::Result;

// Nearest rank: the smallest sample with at least p of all samples at or below it.
double percentileUs(std::vector<std::int64_t>& samples, double p) {
    if (samples.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(samples.size())));
    const std::size_t at = std::clamp<std::size_t>(rank, 1, samples.size()) - 1;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at),
                     samples.end());
    return static_cast<double>(samples[at]) / 1e3;
}

void printResult(const vxbench::Options& o, Result& r) {
    const bool intact = r.lost == 0 && r.outOfOrder == 0 && r.malformed == 0;
    const bool ok = r.error.empty() && intact;
    const double p50 = percentileUs(r.latenciesNs, 0.50);
    const double p99 = percentileUs(r.latenciesNs, 0.99);
    const double max =
        r.latenciesNs.empty()
            ? 0
            : static_cast<double>(*std::max_element(r.latenciesNs.begin(), r.latenciesNs.end())) /
                  1e3;
    const double perSecond = r.seconds > 0 ? 1 / r.seconds : 0;

    std::printf(
        "RESULT label=%s mode=%s clients=%d ok=%d messages=%lld deliveries=%lld "
        "seconds=%.3f msgs_per_s=%.0f deliveries_per_s=%.0f p50_us=%.1f p99_us=%.1f "
        "max_us=%.1f lost=%lld out_of_order=%lld malformed=%lld late_sends=%lld",
        o.label.c_str(), o.mode == vxbench::Mode::Latency ? "latency" : "throughput", o.clients,
        ok ? 1 : 0, static_cast<long long>(r.messages), static_cast<long long>(r.deliveries),
        r.seconds, static_cast<double>(r.messages) * perSecond,
        static_cast<double>(r.deliveries) * perSecond, p50, p99, max,
        static_cast<long long>(r.lost), static_cast<long long>(r.outOfOrder),
        static_cast<long long>(r.malformed), static_cast<long long>(r.lateSends));
    if (r.serverCpu) {
        const double perDelivery = r.deliveries > 0 ? static_cast<double>(r.serverCpu->totalUs()) /
                                                          static_cast<double>(r.deliveries)
                                                    : 0;
        std::printf(" cpu_us=%lld user_us=%lld sys_us=%lld cpu_us_per_delivery=%.4f",
                    static_cast<long long>(r.serverCpu->totalUs()),
                    static_cast<long long>(r.serverCpu->userUs),
                    static_cast<long long>(r.serverCpu->systemUs), perDelivery);
    }
    if (r.serverPeakKb) {
        std::printf(" peak_rss_kb=%lld", static_cast<long long>(*r.serverPeakKb));
    }
    std::printf("\n");
    std::fflush(stdout);

    if (!r.error.empty()) {
        std::fprintf(stderr, "vxbench-loadgen [%s]: %s\n", o.label.c_str(), r.error.c_str());
    }
    if (!intact) {
        std::fprintf(
            stderr,
            "vxbench-loadgen [%s]: lost %lld, duplicated or reordered %lld, "
            "malformed %lld%s%s\n",
            o.label.c_str(), static_cast<long long>(r.lost), static_cast<long long>(r.outOfOrder),
            static_cast<long long>(r.malformed),
            r.firstMalformed.empty() ? "" : "; first malformed: ", r.firstMalformed.c_str());
    }
}

// For a server that needs its port in a file: one the system has just handed out on loopback.
int printFreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) != 0) {
        std::perror("vxbench-loadgen --free-port");
        return 1;
    }
    std::printf("%d\n", ntohs(at.sin_port));
    ::close(fd);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--free-port") == 0) {
        return printFreePort();
    }
    const auto options = vxbench::parseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    vxbench::Bench bench(*options);
    Result result = bench.run();
    printResult(*options, result);
    const bool ok =
        result.error.empty() && result.lost == 0 && result.outOfOrder == 0 && result.malformed == 0;
    return ok ? 0 : 1;
}

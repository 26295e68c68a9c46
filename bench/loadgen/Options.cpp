#include "loadgen/Options.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace vxbench {

namespace {

constexpr const char* kUsage =
    "usage: vxbench-loadgen --port P [--protocol voxen|irc] [--mode latency|throughput]\n"
    "  [--clients N] [--messages M] [--rate R] [--seconds S] [--warmup-seconds S]\n"
    "  [--warmup-rounds N] [--pid PID] [--timeout-ms T] [--quiet-ms Q] [--label L]\n"
    "  [--before CMD] [--after CMD] [--irc-oper NAME:PASSWORD]\n"
    "       vxbench-loadgen --free-port\n"
    "Connects to 127.0.0.1 only.\n";

template <typename T>
bool parseNumber(std::string_view text, T& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--help") {
            std::fputs(kUsage, stdout);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "%s needs a value\n%s", argv[i], kUsage);
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        bool ok = true;
        if (name == "--port") {
            ok = parseNumber(value, o.port) && o.port > 0 && o.port <= 65535;
        } else if (name == "--protocol") {
            ok = value == "voxen" || value == "irc";
            o.protocol = value == "irc" ? Protocol::Irc : Protocol::Voxen;
        } else if (name == "--mode") {
            ok = value == "latency" || value == "throughput";
            o.mode = value == "throughput" ? Mode::Throughput : Mode::Latency;
        } else if (name == "--clients") {
            ok = parseNumber(value, o.clients) && o.clients >= 2 && o.clients <= 250;
        } else if (name == "--messages") {
            ok = parseNumber(value, o.messages) && o.messages >= 0;
        } else if (name == "--rate") {
            ok = parseNumber(value, o.rate) && o.rate >= 0;
        } else if (name == "--seconds") {
            ok = parseNumber(value, o.seconds) && o.seconds > 0;
        } else if (name == "--warmup-seconds") {
            ok = parseNumber(value, o.warmupSeconds) && o.warmupSeconds >= 0;
        } else if (name == "--warmup-rounds") {
            ok = parseNumber(value, o.warmupRounds) && o.warmupRounds >= 1;
        } else if (name == "--pid") {
            ok = parseNumber(value, o.serverPid) && o.serverPid >= 0;
        } else if (name == "--timeout-ms") {
            ok = parseNumber(value, o.timeoutMs) && o.timeoutMs > 0;
        } else if (name == "--quiet-ms") {
            ok = parseNumber(value, o.quietMs) && o.quietMs > 0;
        } else if (name == "--label") {
            o.label = value;
        } else if (name == "--before") {
            o.beforeCommand = value;
        } else if (name == "--after") {
            o.afterCommand = value;
        } else if (name == "--irc-oper") {
            o.ircOper = value;
            ok = value.find(':') != std::string_view::npos;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "bad option %s %s\n%s", argv[i - 1], argv[i], kUsage);
            return std::nullopt;
        }
    }
    if (o.port == 0) {
        std::fprintf(stderr, "--port is required\n%s", kUsage);
        return std::nullopt;
    }
    return o;
}

}  // namespace vxbench

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vxbench {

enum class Protocol { Voxen, Irc };
enum class Mode { Latency, Throughput };

struct Options {
    Protocol protocol = Protocol::Voxen;
    Mode mode = Mode::Latency;
    int port = 0;
    int clients = 20;
    int messages = 1000;       // latency mode
    double rate = 200;         // latency mode, messages per second in total; 0: back to back
    double seconds = 10;       // throughput mode
    double warmupSeconds = 1;  // throughput mode, before the measured phase
    int warmupRounds = 2;      // one message per client and round, one at a time, not measured
    int serverPid = 0;         // for CPU time and peak memory; 0: not read
    int timeoutMs = 5000;      // bound of every wait for the server
    int quietMs = 300;         // a server that says nothing this long after a registration
    std::string label = "server";
    std::string beforeCommand;  // run just before the measured phase
    std::string afterCommand;   // run just after it
    std::string ircOper;        // "name:password": OPER and user mode +F before joining
};

// Parses the command line; prints the reason and returns nothing when it is wrong.
std::optional<Options> parseOptions(int argc, char** argv);

}  // namespace vxbench

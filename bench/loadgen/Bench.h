#pragma once

#include "loadgen/Options.h"
#include "loadgen/Payload.h"
#include "loadgen/ProcStat.h"
#include "loadgen/Streams.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vxbench {

struct Result {
    std::string error;  // empty when every phase finished in time
    std::int64_t messages = 0;
    std::int64_t deliveries = 0;
    double seconds = 0;  // from the first measured send to the last measured delivery
    std::vector<std::int64_t> latenciesNs;
    std::int64_t lost = 0;
    std::int64_t outOfOrder = 0;  // duplicated or reordered
    std::int64_t malformed = 0;
    std::string firstMalformed;
    std::int64_t lateSends = 0;  // latency mode: sent more than 1 ms after their slot
    std::optional<CpuTime> serverCpu;
    std::optional<std::int64_t> serverPeakKb;
};

// The clients, their connections and the bookkeeping of every delivery, on one thread.
class Bench {
public:
    explicit Bench(const Options& options);
    ~Bench();
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    Result run();

private:
    struct Client {
        explicit Client(Framing framing) : reader(framing) {}
        int fd = -1;
        std::string name;
        std::string padded;
        std::string address;
        FrameReader reader;
        bool registered = false;
        bool welcomed = false;
        bool opered = false;
        bool relaxed = false;
        std::uint64_t sent = 0;  // also the next sequence number
    };

    bool connectClient(Client& client);
    bool registerVoxen(int index);
    bool registerIrc(int index);
    bool warmUp();
    bool runLatency();
    bool runThroughput(double seconds, bool measured);
    void runHook(const std::string& command);

    template <typename Done>
    bool pumpUntil(Done done, std::int64_t deadlineNs, const char* what);
    void readClient(int index);
    void onBody(int receiver, std::string_view body, std::int64_t nowNs);
    void onVoxenBody(int receiver, std::string_view body, std::int64_t nowNs);
    void onIrcLine(int receiver, std::string_view line, std::int64_t nowNs);
    void deliver(int receiver, const Payload& payload, std::int64_t nowNs);
    void sendMessage(int sender);
    bool sendRaw(Client& client, std::string_view bytes);
    void markMalformed(std::string_view body);
    void fail(std::string reason);
    int releaser(int sender) const;
    int receiversPerMessage() const;
    std::int64_t timeoutNs() const;
    void countTailLosses();
    void closeAll();

    const Options m_options;
    const int m_n;
    int m_epoll = -1;
    std::vector<Client> m_clients;
    std::vector<std::uint64_t> m_expected;  // [receiver * n + sender]: next sequence due
    std::int64_t m_pending = 0;             // deliveries still due
    std::int64_t m_framesSeen = 0;
    std::int64_t m_measureFromNs = INT64_MAX;
    std::int64_t m_sendUntilNs = 0;  // throughput mode: a released sender sends again before it
    std::int64_t m_lastDeliveryNs = 0;
    bool m_closing = false;
    Result m_result;
};

}  // namespace vxbench

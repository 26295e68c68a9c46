#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vxbench {

// Every message body the load generator sends: sender, sequence number and send time, in a
// fixed 32-byte ASCII layout so a receiver can check it without any state of the sender's.
inline constexpr std::size_t kPayloadSize = 32;

struct Payload {
    int sender = 0;
    std::uint64_t sequence = 0;
    std::uint64_t sentNs = 0;  // CLOCK_MONOTONIC
};

inline constexpr std::uint64_t kMaxSequence = 99'999'999;

// Writes exactly kPayloadSize bytes: "s007 q00000123 t00000a1b2c3d4e5f".
void writePayload(char* out, const Payload& payload);
std::optional<Payload> parsePayload(std::string_view text);

// "user007": seven bytes, so the relayed line has one space of padding.
std::string handleName(int client);
// A distinct self-reported address; the server only stores it as text and never connects to it.
std::string selfReportedAddress(int client);
// The handle name right-aligned in the relay's 8-byte column.
std::string paddedName(std::string_view name);

}  // namespace vxbench

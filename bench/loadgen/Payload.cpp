#include "loadgen/Payload.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vxbench {

namespace {

constexpr std::size_t kSenderAt = 1;
constexpr std::size_t kSenderDigits = 3;
constexpr std::size_t kSequenceAt = 6;
constexpr std::size_t kSequenceDigits = 8;
constexpr std::size_t kTimeAt = 16;
constexpr std::size_t kTimeDigits = 16;
constexpr std::size_t kNameColumn = 8;

template <typename T>
std::optional<T> parseField(std::string_view text, std::size_t at, std::size_t digits, int base) {
    T value{};
    const char* first = text.data() + at;
    const char* last = first + digits;
    const auto [end, error] = std::from_chars(first, last, value, base);
    if (error != std::errc{} || end != last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

void writePayload(char* out, const Payload& payload) {
    char text[kPayloadSize + 1];
    std::snprintf(text, sizeof text, "s%03d q%08llu t%016llx", payload.sender,
                  static_cast<unsigned long long>(payload.sequence),
                  static_cast<unsigned long long>(payload.sentNs));
    std::copy(text, text + kPayloadSize, out);
}

std::optional<Payload> parsePayload(std::string_view text) {
    if (text.size() != kPayloadSize || text[0] != 's' || text[4] != ' ' || text[5] != 'q' ||
        text[14] != ' ' || text[15] != 't') {
        return std::nullopt;
    }
    const auto sender = parseField<int>(text, kSenderAt, kSenderDigits, 10);
    const auto sequence = parseField<std::uint64_t>(text, kSequenceAt, kSequenceDigits, 10);
    const auto sentNs = parseField<std::uint64_t>(text, kTimeAt, kTimeDigits, 16);
    if (!sender || *sender < 0 || !sequence || !sentNs) {
        return std::nullopt;
    }
    return Payload{*sender, *sequence, *sentNs};
}

std::string handleName(int client) {
    char name[16];
    std::snprintf(name, sizeof name, "user%03d", client);
    return name;
}

std::string selfReportedAddress(int client) {
    return "10.0.0." + std::to_string(client + 1);
}

std::string paddedName(std::string_view name) {
    std::string padded(name.size() < kNameColumn ? kNameColumn - name.size() : 0, ' ');
    padded.append(name);
    return padded;
}

}  // namespace vxbench

#include "loadgen/Bench.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace vxbench {

namespace {

constexpr std::string_view kChannel = "#bench";
constexpr std::int64_t kLateSendNs = 1'000'000;
constexpr int kMaxWaitSliceMs = 100;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::size_t kStampSize = 6;  // "HH:MM "
constexpr std::size_t kNameColumn = 8;
constexpr std::string_view kArrow = " > ";
constexpr std::size_t kPublicBodySize = kStampSize + kNameColumn + kArrow.size() + kPayloadSize;

std::int64_t monotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

void sleepUntil(std::int64_t ns) {
    const timespec due{static_cast<time_t>(ns / 1'000'000'000),
                       static_cast<long>(ns % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "HH:MM ": the server's clock, only its shape can be checked.
bool isStamp(std::string_view text) {
    return isDigit(text[0]) && isDigit(text[1]) && text[2] == ':' && isDigit(text[3]) &&
           isDigit(text[4]) && text[5] == ' ';
}

// The reply code of a server line ":server 001 nick ...", or 0.
int numericReply(std::string_view line) {
    const auto space = line.find(' ');
    if (line.empty() || line[0] != ':' || space == std::string_view::npos ||
        line.size() < space + 5 || line[space + 4] != ' ') {
        return 0;
    }
    const std::string_view code = line.substr(space + 1, 3);
    if (!isDigit(code[0]) || !isDigit(code[1]) || !isDigit(code[2])) {
        return 0;
    }
    return (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
}

}  // namespace

Bench::Bench(const Options& options) : m_options(options), m_n(options.clients) {
    const Framing framing = options.protocol == Protocol::Irc ? Framing::Irc : Framing::Voxen;
    m_clients.reserve(m_n);
    for (int i = 0; i < m_n; ++i) {
        Client& c = m_clients.emplace_back(framing);
        c.name = handleName(i);
        c.padded = paddedName(c.name);
        c.address = selfReportedAddress(i);
    }
    m_expected.assign(static_cast<std::size_t>(m_n) * m_n, 0);
}

Bench::~Bench() {
    for (const Client& c : m_clients) {
        if (c.fd >= 0) {
            ::close(c.fd);
        }
    }
    if (m_epoll >= 0) {
        ::close(m_epoll);
    }
}

Result Bench::run() {
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) {
        fail("epoll_create1 failed");
        return m_result;
    }
    for (int i = 0; i < m_n && m_result.error.empty(); ++i) {
        if (!connectClient(m_clients[i])) {
            break;
        }
        if (m_options.protocol == Protocol::Irc) {
            registerIrc(i);
        } else {
            registerVoxen(i);
        }
    }
    if (!m_result.error.empty() || !warmUp()) {
        return m_result;
    }
    if (m_options.mode == Mode::Throughput && m_options.warmupSeconds > 0 &&
        !runThroughput(m_options.warmupSeconds, false)) {
        return m_result;
    }

    runHook(m_options.beforeCommand);
    const auto cpuBefore =
        m_options.serverPid > 0 ? readCpuTime(m_options.serverPid) : std::nullopt;
    // A phase that fails records why in m_result.error; the figures so far are still reported.
    if (m_options.mode == Mode::Latency) {
        runLatency();
    } else {
        runThroughput(m_options.seconds, true);
    }
    const auto cpuAfter = m_options.serverPid > 0 ? readCpuTime(m_options.serverPid) : std::nullopt;
    runHook(m_options.afterCommand);

    if (cpuBefore && cpuAfter) {
        m_result.serverCpu =
            CpuTime{cpuAfter->userUs - cpuBefore->userUs, cpuAfter->systemUs - cpuBefore->systemUs};
    }
    if (m_options.serverPid > 0) {
        m_result.serverPeakKb = readPeakResidentKb(m_options.serverPid);
    }
    m_result.seconds = static_cast<double>(m_lastDeliveryNs - m_measureFromNs) / 1e9;
    countTailLosses();
    closeAll();
    return m_result;
}

bool Bench::connectClient(Client& client) {
    client.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (client.fd < 0) {
        fail("socket failed");
        return false;
    }
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(m_options.port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A short blocking connect; the send timeout bounds it should the backlog be full.
    const timeval bound{m_options.timeoutMs / 1000, (m_options.timeoutMs % 1000) * 1000};
    ::setsockopt(client.fd, SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
    if (::connect(client.fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0) {
        fail("cannot connect to 127.0.0.1:" + std::to_string(m_options.port) + ": " +
             std::strerror(errno));
        return false;
    }
    const int one = 1;
    ::setsockopt(client.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    ::fcntl(client.fd, F_SETFL, ::fcntl(client.fd, F_GETFL) | O_NONBLOCK);
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u32 = static_cast<std::uint32_t>(&client - m_clients.data());
    if (epoll_ctl(m_epoll, EPOLL_CTL_ADD, client.fd, &event) != 0) {
        fail("epoll_ctl failed");
        return false;
    }
    return true;
}

// Done when the roster entry of the new client came back. A server that answers a
// registration with nothing at all (on any connection) is accepted after a quiet spell.
bool Bench::registerVoxen(int index) {
    Client& c = m_clients[index];
    const std::int64_t framesBefore = m_framesSeen;
    const std::int64_t quietUntil = monotonicNs() + std::int64_t{m_options.quietMs} * 1'000'000;
    if (!sendRaw(c, "com;" + c.address + ";" + c.name)) {
        return false;
    }
    return pumpUntil(
        [&] {
            return c.registered || (m_framesSeen == framesBefore && monotonicNs() >= quietUntil);
        },
        monotonicNs() + timeoutNs(), "the registration");
}

bool Bench::registerIrc(int index) {
    Client& c = m_clients[index];
    if (!sendRaw(c, "NICK " + c.name + "\r\nUSER " + c.name + " 0 * :vxbench\r\n") ||
        !pumpUntil([&] { return c.welcomed; }, monotonicNs() + timeoutNs(), "the welcome")) {
        return false;
    }
    if (!m_options.ircOper.empty()) {
        const auto colon = m_options.ircOper.find(':');
        const std::string oper = "OPER " + m_options.ircOper.substr(0, colon) + " " +
                                 m_options.ircOper.substr(colon + 1) + "\r\n";
        if (!sendRaw(c, oper) ||
            !pumpUntil([&] { return c.opered; }, monotonicNs() + timeoutNs(), "OPER") ||
            !sendRaw(c, "MODE " + c.name + " +F\r\n") ||
            !pumpUntil([&] { return c.relaxed; }, monotonicNs() + timeoutNs(), "MODE +F")) {
            return false;
        }
    }
    return sendRaw(c, "JOIN " + std::string(kChannel) + "\r\n") &&
           pumpUntil([&] { return c.registered; }, monotonicNs() + timeoutNs(), "the JOIN");
}

// Every client sends in turn and everyone must receive it: proves each registration took.
bool Bench::warmUp() {
    for (int round = 0; round < m_options.warmupRounds; ++round) {
        for (int s = 0; s < m_n; ++s) {
            sendMessage(s);
            if (!pumpUntil([this] { return m_pending == 0; }, monotonicNs() + timeoutNs(),
                           "a warm-up message")) {
                return false;
            }
        }
    }
    return true;
}

bool Bench::runLatency() {
    const double intervalNs = m_options.rate > 0 ? 1e9 / m_options.rate : 0;
    const std::int64_t start = monotonicNs();
    m_measureFromNs = start;
    m_lastDeliveryNs = start;
    for (int k = 0; k < m_options.messages; ++k) {
        // One message on the wire at a time: the previous one reached every receiver.
        if (!pumpUntil([this] { return m_pending == 0; }, monotonicNs() + timeoutNs(),
                       "a latency message")) {
            return false;
        }
        const std::int64_t due = start + static_cast<std::int64_t>(k * intervalNs);
        const std::int64_t now = monotonicNs();
        if (now < due) {
            sleepUntil(due);
        } else if (now - due > kLateSendNs) {
            ++m_result.lateSends;
        }
        sendMessage(k % m_n);
    }
    return pumpUntil([this] { return m_pending == 0; }, monotonicNs() + timeoutNs(),
                     "the last latency message");
}

// Every client keeps one message in flight until the end, then the last ones drain.
bool Bench::runThroughput(double seconds, bool measured) {
    const std::int64_t start = monotonicNs();
    m_sendUntilNs = start + static_cast<std::int64_t>(seconds * 1e9);
    if (measured) {
        m_measureFromNs = start;
        m_lastDeliveryNs = start;
    }
    for (int s = 0; s < m_n; ++s) {
        sendMessage(s);
    }
    const bool drained =
        pumpUntil([this] { return m_pending == 0 && monotonicNs() >= m_sendUntilNs; },
                  m_sendUntilNs + timeoutNs(), "the throughput run");
    m_sendUntilNs = 0;
    return drained;
}

void Bench::runHook(const std::string& command) {
    if (command.empty()) {
        return;
    }
    if (std::system(command.c_str()) != 0) {
        fail("the command failed: " + command);
    }
}

template <typename Done>
bool Bench::pumpUntil(Done done, std::int64_t deadlineNs, const char* what) {
    epoll_event events[64];
    while (m_result.error.empty() && !done()) {
        const std::int64_t left = deadlineNs - monotonicNs();
        if (left <= 0) {
            fail(std::string("timed out waiting for ") + what);
            break;
        }
        const int waitMs =
            static_cast<int>(std::min<std::int64_t>(kMaxWaitSliceMs, left / 1'000'000 + 1));
        const int ready = epoll_wait(m_epoll, events, 64, waitMs);
        if (ready < 0 && errno != EINTR) {
            fail("epoll_wait failed");
            break;
        }
        for (int i = 0; i < ready; ++i) {
            readClient(static_cast<int>(events[i].data.u32));
        }
    }
    return m_result.error.empty();
}

void Bench::readClient(int index) {
    static char buffer[kReadChunk];
    Client& c = m_clients[index];
    for (;;) {
        const ssize_t got = ::read(c.fd, buffer, sizeof buffer);
        if (m_closing) {
            if (got > 0 || (got < 0 && errno == EINTR)) {
                continue;
            }
            if (got == 0 || errno != EAGAIN) {
                ::close(c.fd);
                c.fd = -1;
            }
            return;
        }
        if (got > 0) {
            const std::int64_t now = monotonicNs();
            const bool framed =
                c.reader.feed(std::string_view(buffer, static_cast<std::size_t>(got)),
                              [&](std::string_view body) { onBody(index, body, now); });
            if (!framed) {
                markMalformed(std::string_view(buffer, static_cast<std::size_t>(got)));
                fail("broken framing on the stream of " + c.name);
                return;
            }
            if (!m_result.error.empty()) {
                return;
            }
            continue;
        }
        if (got == 0) {
            fail("the server closed the connection of " + c.name);
            return;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno != EAGAIN) {
            fail("read failed on the connection of " + c.name + ": " + std::strerror(errno));
        }
        return;
    }
}

void Bench::onBody(int receiver, std::string_view body, std::int64_t nowNs) {
    ++m_framesSeen;
    if (m_options.protocol == Protocol::Irc) {
        onIrcLine(receiver, body, nowNs);
    } else {
        onVoxenBody(receiver, body, nowNs);
    }
}

void Bench::onVoxenBody(int receiver, std::string_view body, std::int64_t nowNs) {
    Client& c = m_clients[receiver];
    if (startsWith(body, "com;")) {
        // "com;N;address;name": the new client's own roster entry ends its registration.
        const std::string tail = ";" + c.address + ";" + c.name;
        if (body.size() > 4 + tail.size() && body.substr(body.size() - tail.size()) == tail) {
            c.registered = true;
        }
        return;
    }
    if (startsWith(body, "syst;") || startsWith(body, "max;") || startsWith(body, "pri;")) {
        return;
    }
    if (body.size() != kPublicBodySize || !isStamp(body) ||
        body.substr(kStampSize + kNameColumn, kArrow.size()) != kArrow) {
        markMalformed(body);
        return;
    }
    const auto payload = parsePayload(body.substr(kPublicBodySize - kPayloadSize));
    if (!payload || payload->sender >= m_n ||
        body.substr(kStampSize, kNameColumn) != m_clients[payload->sender].padded) {
        markMalformed(body);
        return;
    }
    deliver(receiver, *payload, nowNs);
}

void Bench::onIrcLine(int receiver, std::string_view line, std::int64_t nowNs) {
    Client& c = m_clients[receiver];
    if (startsWith(line, "PING ")) {
        sendRaw(c, "PONG " + std::string(line.substr(5)) + "\r\n");
        return;
    }
    if (startsWith(line, "ERROR")) {
        fail(c.name + " got " + std::string(line));
        return;
    }
    if (const int code = numericReply(line); code != 0) {
        if (code == 1) {
            c.welcomed = true;
        } else if (code == 381) {
            c.opered = true;
        } else if (code == 366) {
            c.registered = true;
        } else if (code >= 400) {
            fail(c.name + " got " + std::string(line));
        }
        return;
    }
    const auto space = line.find(' ');
    if (line.empty() || line[0] != ':' || space == std::string_view::npos) {
        markMalformed(line);
        return;
    }
    const std::string_view prefix = line.substr(1, space - 1);
    const std::string_view rest = line.substr(space + 1);
    const std::string_view nick = prefix.substr(0, prefix.find('!'));
    if (startsWith(rest, "MODE ") && nick == c.name && rest.find("+F") != std::string_view::npos) {
        c.relaxed = true;
        return;
    }
    const std::string privmsg = "PRIVMSG " + std::string(kChannel) + " :";
    if (!startsWith(rest, "PRIVMSG ")) {
        return;  // JOIN, MODE, NOTICE and the like
    }
    const auto payload = startsWith(rest, privmsg) && rest.size() == privmsg.size() + kPayloadSize
                             ? parsePayload(rest.substr(privmsg.size()))
                             : std::nullopt;
    if (!payload || payload->sender >= m_n || payload->sender == receiver ||
        nick != m_clients[payload->sender].name) {
        markMalformed(line);
        return;
    }
    deliver(receiver, *payload, nowNs);
}

void Bench::deliver(int receiver, const Payload& payload, std::int64_t nowNs) {
    const int s = payload.sender;
    std::uint64_t& next = m_expected[static_cast<std::size_t>(receiver) * m_n + s];
    if (payload.sequence < next) {
        ++m_result.outOfOrder;
        return;
    }
    if (payload.sequence > next) {
        m_result.lost += static_cast<std::int64_t>(payload.sequence - next);
    }
    next = payload.sequence + 1;
    --m_pending;
    const auto sentNs = static_cast<std::int64_t>(payload.sentNs);
    if (sentNs >= m_measureFromNs) {
        m_result.latenciesNs.push_back(nowNs - sentNs);
        ++m_result.deliveries;
        m_lastDeliveryNs = nowNs;
    }
    Client& sender = m_clients[s];
    if (receiver == releaser(s) && payload.sequence + 1 == sender.sent && nowNs < m_sendUntilNs) {
        sendMessage(s);
    }
}

void Bench::sendMessage(int sender) {
    Client& c = m_clients[sender];
    if (c.sent > kMaxSequence) {
        fail("sequence numbers exhausted");
        return;
    }
    const std::int64_t now = monotonicNs();
    char payload[kPayloadSize];
    writePayload(payload, Payload{sender, c.sent, static_cast<std::uint64_t>(now)});
    std::string bytes;
    if (m_options.protocol == Protocol::Irc) {
        bytes.append("PRIVMSG ").append(kChannel).append(" :");
        bytes.append(payload, kPayloadSize).append("\r\n");
    } else {
        bytes.append("mes;").append(payload, kPayloadSize);
    }
    if (!sendRaw(c, bytes)) {
        return;
    }
    ++c.sent;
    m_pending += receiversPerMessage();
    if (now >= m_measureFromNs) {
        ++m_result.messages;
    }
}

// One message per send: the server takes whatever one read returns as one message.
bool Bench::sendRaw(Client& client, std::string_view bytes) {
    const ssize_t put = ::send(client.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (put != static_cast<ssize_t>(bytes.size())) {
        fail("send to the connection of " + client.name + " failed" +
             (put < 0 ? std::string(": ") + std::strerror(errno) : std::string(" (partial)")));
        return false;
    }
    return true;
}

void Bench::markMalformed(std::string_view body) {
    if (m_result.malformed++ == 0) {
        m_result.firstMalformed.assign(body.substr(0, 200));
    }
}

void Bench::fail(std::string reason) {
    if (m_result.error.empty()) {
        m_result.error = std::move(reason);
    }
}

// IRC does not echo to the sender; a designated other member stands in for the echo.
int Bench::releaser(int sender) const {
    return m_options.protocol == Protocol::Irc ? (sender + 1) % m_n : sender;
}

int Bench::receiversPerMessage() const {
    return m_options.protocol == Protocol::Irc ? m_n - 1 : m_n;
}

std::int64_t Bench::timeoutNs() const {
    return std::int64_t{m_options.timeoutMs} * 1'000'000;
}

// Half-closes every connection and reads to the end, so no connection is reset with unread
// bytes and the server only sees clients that leave in order.
void Bench::closeAll() {
    m_closing = true;
    for (const Client& c : m_clients) {
        if (c.fd >= 0) {
            ::shutdown(c.fd, SHUT_WR);
        }
    }
    const std::int64_t deadline =
        monotonicNs() + std::min<std::int64_t>(timeoutNs(), 2'000'000'000);
    epoll_event events[64];
    const auto open = [this] {
        return std::any_of(m_clients.begin(), m_clients.end(),
                           [](const Client& c) { return c.fd >= 0; });
    };
    while (open() && monotonicNs() < deadline) {
        const int ready = epoll_wait(m_epoll, events, 64, kMaxWaitSliceMs);
        for (int i = 0; i < ready; ++i) {
            const int index = static_cast<int>(events[i].data.u32);
            if (m_clients[index].fd >= 0) {
                readClient(index);
            }
        }
    }
}

// What never arrived at all: the sender sent more than the receiver got.
void Bench::countTailLosses() {
    for (int r = 0; r < m_n; ++r) {
        for (int s = 0; s < m_n; ++s) {
            if (m_options.protocol == Protocol::Irc && r == s) {
                continue;
            }
            const std::uint64_t got = m_expected[static_cast<std::size_t>(r) * m_n + s];
            if (m_clients[s].sent > got) {
                m_result.lost += static_cast<std::int64_t>(m_clients[s].sent - got);
            }
        }
    }
}

}  // namespace vxbench

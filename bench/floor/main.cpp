// vxbench-floor: the least a relay of the public path can do, so the benchmark has a floor to
// hold Vxsd against. One thread and epoll; a read is one message; a public line is composed
// once, appended to every client's buffer, and each buffer is written once per loop pass.
//
// usage: vxbench-floor [--port P] [--silent]
//   --silent  answer a registration with nothing instead of the server's usual replies
// The first line on standard output is "vxbench-floor 127.0.0.1:<port>"; SIGTERM exits 0.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/epoll.h>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint32_t kListenerKey = UINT32_MAX;
constexpr std::uint32_t kSignalKey = UINT32_MAX - 1;
constexpr std::size_t kReadSize = 4096;
constexpr std::size_t kBacklogCap = std::size_t{1} << 20;  // a client that stops reading is cut
constexpr std::size_t kNameColumn = 8;
constexpr std::string_view kBreak = "\r\n";

// "ソケット" and "に割り当てました" in code page 932, for the assigned notice.
constexpr std::string_view kSocketSjis = "\x83\x5c\x83\x50\x83\x62\x83\x67";
constexpr std::string_view kAssignedSjis =
    "\x82\xc9\x8a\x84\x82\xe8\x93\x96\x82\xc4\x82\xdc\x82\xb5\x82\xbd";

struct Conn {
    int fd = -1;
    bool registered = false;
    bool queued = false;    // in this pass's list of buffers to write
    bool writable = false;  // waiting for EPOLLOUT with bytes left over
    std::string padded;
    std::string entry;
    std::string out;
};

class Floor {
public:
    Floor(int listener, int signals, bool silent)
        : m_listener(listener), m_signals(signals), m_silent(silent) {}

    int run();

private:
    void watch(int fd, std::uint32_t key, std::uint32_t events, int op);
    void acceptAll();
    void readFrom(std::uint32_t slot);
    void handle(std::uint32_t slot, std::string_view message);
    void registration(std::uint32_t slot, std::string_view rest);
    void append(std::uint32_t slot, std::string_view bytes);
    void flush(std::uint32_t slot);
    void drop(std::uint32_t slot);
    std::string_view stamp();
    std::string entryOf(std::uint32_t slot) const;

    int m_epoll = -1;
    const int m_listener;
    const int m_signals;
    const bool m_silent;
    std::vector<Conn> m_conns;  // index + 1 is the slot number the clients see
    std::vector<std::uint32_t> m_dirty;
    std::string m_line;
    time_t m_stampSecond = -1;
    char m_stamp[8] = {};
};

int Floor::run() {
    m_epoll = epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0) {
        std::perror("epoll_create1");
        return 1;
    }
    watch(m_listener, kListenerKey, EPOLLIN, EPOLL_CTL_ADD);
    watch(m_signals, kSignalKey, EPOLLIN, EPOLL_CTL_ADD);
    epoll_event events[256];
    for (;;) {
        const int ready = epoll_wait(m_epoll, events, 256, -1);
        if (ready < 0) {
            if (errno == EINTR) {
                continue;
            }
            std::perror("epoll_wait");
            return 1;
        }
        for (int i = 0; i < ready; ++i) {
            const std::uint32_t key = events[i].data.u32;
            if (key == kSignalKey) {
                return 0;
            }
            if (key == kListenerKey) {
                acceptAll();
                continue;
            }
            if (key >= m_conns.size() || m_conns[key].fd < 0) {
                continue;
            }
            if (events[i].events & EPOLLOUT) {
                flush(key);
            }
            if (events[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) {
                readFrom(key);
            }
        }
        for (const std::uint32_t slot : m_dirty) {
            m_conns[slot].queued = false;
            if (m_conns[slot].fd >= 0 && !m_conns[slot].writable) {
                flush(slot);
            }
        }
        m_dirty.clear();
    }
}

void Floor::watch(int fd, std::uint32_t key, std::uint32_t events, int op) {
    epoll_event event{};
    event.events = events;
    event.data.u32 = key;
    if (epoll_ctl(m_epoll, op, fd, &event) != 0) {
        std::perror("epoll_ctl");
        std::exit(1);
    }
}

void Floor::acceptAll() {
    for (;;) {
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        const int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::uint32_t slot = 0;
        while (slot < m_conns.size() && m_conns[slot].fd >= 0) {
            ++slot;
        }
        if (slot == m_conns.size()) {
            m_conns.emplace_back();
        }
        m_conns[slot] = Conn{};
        m_conns[slot].fd = fd;
        watch(fd, slot, EPOLLIN, EPOLL_CTL_ADD);
    }
}

void Floor::readFrom(std::uint32_t slot) {
    char buffer[kReadSize];
    const ssize_t got = read(m_conns[slot].fd, buffer, sizeof buffer);
    if (got > 0) {
        handle(slot, std::string_view(buffer, static_cast<std::size_t>(got)));
    } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        drop(slot);
    }
}

void Floor::handle(std::uint32_t slot, std::string_view message) {
    if (message.starts_with("mes;") && m_conns[slot].registered) {
        m_line.assign(kBreak).append(stamp()).append(m_conns[slot].padded).append(" > ");
        m_line.append(message.substr(4)).append(kBreak);
        for (std::uint32_t to = 0; to < m_conns.size(); ++to) {
            if (m_conns[to].registered) {
                append(to, m_line);
            }
        }
    } else if (message.starts_with("com;") && !m_conns[slot].registered) {
        registration(slot, message.substr(4));
    }
}

void Floor::registration(std::uint32_t slot, std::string_view rest) {
    const auto separator = rest.find(';');
    if (separator == std::string_view::npos) {
        return;
    }
    const std::string_view address = rest.substr(0, separator);
    const std::string_view name = rest.substr(separator + 1);
    Conn& c = m_conns[slot];
    c.registered = true;
    c.padded.assign(name.size() < kNameColumn ? kNameColumn - name.size() : 0, ' ');
    c.padded.append(name);
    c.entry =
        "com;" + std::to_string(slot + 1) + ";" + std::string(address) + ";" + std::string(name);
    if (m_silent) {
        return;
    }
    std::string notice(kBreak);
    notice.append("syst;").append(stamp()).append("*** ").append(kSocketSjis);
    notice.append(std::to_string(slot + 1)).append(kAssignedSjis).append(" ***").append(kBreak);
    const std::string framedEntry = std::string(kBreak) + c.entry + std::string(kBreak);
    for (std::uint32_t to = 0; to < m_conns.size(); ++to) {
        if (to != slot && m_conns[to].registered) {
            append(to, framedEntry);
            append(to, notice);
        }
    }
    append(slot, notice);
    append(slot, "\r\nmax;150\r\n");
    for (std::uint32_t row = 0; row < m_conns.size(); ++row) {
        append(slot, std::string(kBreak) + entryOf(row) + std::string(kBreak));
    }
}

std::string Floor::entryOf(std::uint32_t slot) const {
    return m_conns[slot].registered ? m_conns[slot].entry
                                    : "com;" + std::to_string(slot + 1) + "; Listen ;";
}

void Floor::append(std::uint32_t slot, std::string_view bytes) {
    Conn& c = m_conns[slot];
    if (c.out.size() + bytes.size() > kBacklogCap) {
        drop(slot);
        return;
    }
    c.out.append(bytes);
    if (!c.queued) {
        c.queued = true;
        m_dirty.push_back(slot);
    }
}

void Floor::flush(std::uint32_t slot) {
    Conn& c = m_conns[slot];
    if (c.out.empty()) {
        return;
    }
    const ssize_t put = send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (put < 0 && errno != EAGAIN && errno != EINTR) {
        drop(slot);
        return;
    }
    const std::size_t taken = put > 0 ? static_cast<std::size_t>(put) : 0;
    if (taken == c.out.size()) {
        c.out.clear();
        if (c.writable) {
            c.writable = false;
            watch(c.fd, slot, EPOLLIN, EPOLL_CTL_MOD);
        }
        return;
    }
    c.out.erase(0, taken);
    if (!c.writable) {
        c.writable = true;
        watch(c.fd, slot, EPOLLIN | EPOLLOUT, EPOLL_CTL_MOD);
    }
}

void Floor::drop(std::uint32_t slot) {
    close(m_conns[slot].fd);
    const bool queued = m_conns[slot].queued;
    m_conns[slot] = Conn{};
    m_conns[slot].queued = queued;  // still listed in m_dirty for this pass
}

// "HH:MM " of the local clock; the text changes once a minute, the check once a second.
std::string_view Floor::stamp() {
    const time_t now = time(nullptr);
    if (now != m_stampSecond) {
        m_stampSecond = now;
        tm local{};
        localtime_r(&now, &local);
        std::snprintf(m_stamp, sizeof m_stamp, "%02d:%02d ", local.tm_hour, local.tm_min);
    }
    return std::string_view(m_stamp, 6);
}

int listenOnLoopback(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at) != 0 ||
        listen(fd, SOMAXCONN) != 0) {
        std::perror("listen");
        std::exit(3);
    }
    return fd;
}

int boundPort(int fd) {
    sockaddr_in at{};
    socklen_t size = sizeof at;
    getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size);
    return ntohs(at.sin_port);
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    bool silent = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--silent") {
            silent = true;
        } else if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: vxbench-floor [--port P] [--silent]\n");
            return 2;
        }
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    sigprocmask(SIG_BLOCK, &stop, nullptr);
    const int signals = signalfd(-1, &stop, SFD_CLOEXEC);
    const int listener = listenOnLoopback(port);
    std::printf("vxbench-floor 127.0.0.1:%d\n", boundPort(listener));
    std::fflush(stdout);
    return Floor(listener, signals, silent).run();
}

#include "BurstPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <random>
#include <utility>

namespace voxen::bench {

namespace {

constexpr int kFirstPort = 2000;
constexpr int kLastPort = 9999;
constexpr int kPortAttempts = 50;
constexpr int kPollMs = 100;

int listenOnFourDigitPort(int& port) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pick(kFirstPort, kLastPort);
    for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(pick(random)));
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd, 1) == 0) {
            port = ntohs(address.sin_port);
            return fd;
        }
        ::close(fd);
    }
    return -1;
}

// Waits for the descriptor to become readable, checking every poll whether to give up.
bool readable(int fd, const std::atomic<bool>& stopping) {
    pollfd entry{fd, POLLIN, 0};
    while (!stopping.load()) {
        if (::poll(&entry, 1, kPollMs) > 0) {
            return true;
        }
    }
    return false;
}

// Blocking sends until all of it is written; false when the client went away first.
bool sendAll(int fd, const QByteArray& bytes, const std::atomic<bool>& stopping) {
    qsizetype sent = 0;
    while (!stopping.load() && sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent,
                                 static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += n;
    }
    return sent == bytes.size();
}

}  // namespace

BurstPeer::BurstPeer(Chunks chunks) : m_chunks(std::move(chunks)) {
    m_listener = listenOnFourDigitPort(m_port);
    if (m_listener >= 0) {
        m_thread = std::thread([this] { serve(); });
    }
}

BurstPeer::~BurstPeer() {
    m_stopping = true;
    m_go.release();
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_listener >= 0) {
        ::close(m_listener);
    }
}

void BurstPeer::serve() {
    if (!readable(m_listener, m_stopping)) {
        return;
    }
    const int client = ::accept(m_listener, nullptr, nullptr);
    if (client < 0) {
        return;
    }
    char registration[512];
    if (readable(client, m_stopping) && ::read(client, registration, sizeof registration) > 0) {
        m_registered = true;
        m_go.acquire();
        bool sentAll = true;
        for (QByteArray chunk = m_chunks(); sentAll && !chunk.isEmpty(); chunk = m_chunks()) {
            sentAll = sendAll(client, chunk, m_stopping);
        }
        m_sentAll = sentAll;
        while (!m_stopping.load()) {
            ::poll(nullptr, 0, kPollMs);
        }
    }
    ::close(client);
}

}  // namespace voxen::bench

#pragma once

#include <QByteArray>

#include <atomic>
#include <functional>
#include <semaphore>
#include <thread>

namespace voxen::bench {

// A server on 127.0.0.1 in a thread of its own: it accepts one client, waits for its
// registration, then on go() writes the burst with blocking sends and holds the connection open
// until it is destroyed.
class BurstPeer {
public:
    // The next part of the burst, called in the peer's thread; empty once all was given.
    using Chunks = std::function<QByteArray()>;

    explicit BurstPeer(Chunks chunks);
    ~BurstPeer();
    BurstPeer(const BurstPeer&) = delete;
    BurstPeer& operator=(const BurstPeer&) = delete;

    // 0 when no port was free. The connect command takes at most four digits.
    int port() const { return m_port; }
    bool registered() const { return m_registered.load(); }
    // False when the client went away before all of it was written.
    bool sentAll() const { return m_sentAll.load(); }
    void go() { m_go.release(); }

private:
    void serve();

    Chunks m_chunks;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_registered{false};
    std::atomic<bool> m_sentAll{false};
    std::atomic<bool> m_stopping{false};
    std::binary_semaphore m_go{0};
    std::thread m_thread;
};

}  // namespace voxen::bench

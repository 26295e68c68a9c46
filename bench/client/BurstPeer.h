#pragma once

#include <QByteArray>

#include <atomic>
#include <semaphore>
#include <thread>

namespace voxen::bench {

// A server on 127.0.0.1 in a thread of its own: it accepts one client, waits for its
// registration, then on go() writes the whole burst with blocking sends and holds the
// connection open until it is destroyed.
class BurstPeer {
public:
    explicit BurstPeer(QByteArray burst);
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

    QByteArray m_burst;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_registered{false};
    std::atomic<bool> m_sentAll{false};
    std::atomic<bool> m_stopping{false};
    std::binary_semaphore m_go{0};
    std::thread m_thread;
};

}  // namespace voxen::bench

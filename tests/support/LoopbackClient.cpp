#include "tests/support/LoopbackClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace voxen::testing {

namespace {

constexpr QByteArrayView kBreak = "\r\n";
constexpr qsizetype kReadChunk = 64 * 1024;
// Dropping what went out copies the rest, so it waits until this much has gone.
constexpr qsizetype kOutboxCompactAt = 1 << 20;

}  // namespace

QList<QByteArray> FrameReader::feed(QByteArrayView bytes) {
    QList<QByteArray> frames;
    if (m_malformed) {
        return frames;
    }
    m_pending.append(bytes);
    qsizetype pos = 0;
    while (m_pending.size() - pos >= kBreak.size()) {
        if (QByteArrayView(m_pending).sliced(pos, kBreak.size()) != kBreak) {
            m_malformed = true;
            break;
        }
        const qsizetype end = m_pending.indexOf(kBreak, pos + kBreak.size());
        const qsizetype bodyStart = pos + kBreak.size();
        const qsizetype bodyEnd = end < 0 ? m_pending.size() : end;
        const QByteArrayView body =
            QByteArrayView(m_pending).sliced(bodyStart, bodyEnd - bodyStart);
        // A CR at the very end may still turn out to start the closing CR LF.
        const QByteArrayView settled = end < 0 && body.endsWith('\r') ? body.chopped(1) : body;
        if (settled.contains('\r') || settled.contains('\n')) {
            m_malformed = true;
            break;
        }
        if (end < 0) {
            break;
        }
        frames.append(body.toByteArray());
        pos = end + kBreak.size();
    }
    m_pending.remove(0, pos);
    return frames;
}

LoopbackClient::LoopbackClient(EventPump& pump) : m_pump(pump) {
    m_pump.add(this);
}

LoopbackClient::~LoopbackClient() {
    m_pump.remove(this);
    closeDescriptor();
}

void LoopbackClient::setReceiveBuffer(int bytes) {
    m_receiveBuffer = bytes;
    if (m_fd >= 0) {
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &m_receiveBuffer, sizeof m_receiveBuffer);
    }
}

bool LoopbackClient::startConnect(quint16 port) {
    m_startedAt = Clock::now();
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0) {
        return false;
    }
    if (m_receiveBuffer > 0) {
        ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &m_receiveBuffer, sizeof m_receiveBuffer);
    }
    const int noDelay = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        m_connected = true;
        m_connectedAt = Clock::now();
        return true;
    }
    if (errno != EINPROGRESS) {
        closeDescriptor();
        return false;
    }
    m_connecting = true;
    return true;
}

bool LoopbackClient::connectTo(quint16 port, int limitMs) {
    return startConnect(port) &&
           m_pump.runUntil([this] { return m_connected || m_ended; }, limitMs) && m_connected;
}

short LoopbackClient::pollEvents() const {
    if (m_fd < 0) {
        return 0;
    }
    if (m_connecting) {
        return POLLOUT;
    }
    short events = m_reading && !m_ended ? POLLIN : 0;
    if (unsent() > 0) {
        events |= POLLOUT;
    }
    return events;
}

void LoopbackClient::onPollReady(short revents) {
    if (m_connecting) {
        finishConnect();
        return;
    }
    if ((revents & POLLOUT) != 0) {
        writePending();
    }
    if (m_reading && (revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
        readAvailable();
    }
}

void LoopbackClient::finishConnect() {
    m_connecting = false;
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
    if (error != 0) {
        end(false);
        return;
    }
    m_connected = true;
    m_connectedAt = Clock::now();
    writePending();
}

void LoopbackClient::send(QByteArrayView bytes) {
    m_outbox.append(bytes);
    if (m_connected) {
        writePending();
    }
}

void LoopbackClient::writePending() {
    while (m_fd >= 0 && unsent() > 0) {
        const ssize_t written = ::send(m_fd, m_outbox.constData() + m_outboxOffset,
                                       static_cast<size_t>(unsent()), MSG_NOSIGNAL);
        if (written < 0) {
            if (errno != EAGAIN && errno != EINTR) {
                // The peer is gone; what is left can never go out.
                m_outbox.clear();
                m_outboxOffset = 0;
                readAvailable();
            }
            break;
        }
        m_outboxOffset += written;
        m_bytesSent += written;
    }
    if (unsent() == 0) {
        m_outbox.clear();
        m_outboxOffset = 0;
    } else if (m_outboxOffset > kOutboxCompactAt) {
        m_outbox.remove(0, m_outboxOffset);
        m_outboxOffset = 0;
    }
}

void LoopbackClient::readAvailable() {
    char buffer[kReadChunk];
    while (m_fd >= 0 && !m_ended) {
        const ssize_t got = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (got > 0) {
            m_bytesReceived += got;
            if (onBytes) {
                onBytes(QByteArrayView(buffer, got));
            }
            for (const QByteArray& frame : m_reader.feed(QByteArrayView(buffer, got))) {
                if (onFrame) {
                    onFrame(frame);
                } else {
                    m_frames.append(frame);
                }
            }
            continue;
        }
        if (got == 0) {
            end(false);
        } else if (errno != EAGAIN && errno != EINTR) {
            end(errno == ECONNRESET);
        }
        break;
    }
}

void LoopbackClient::end(bool reset) {
    m_ended = true;
    m_wasReset = reset;
    m_endedAt = Clock::now();
    m_connecting = false;
}

void LoopbackClient::resetAbort() {
    if (m_fd >= 0) {
        const linger abortive{1, 0};
        ::setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }
    close();
}

void LoopbackClient::close() {
    closeDescriptor();
    m_connected = false;
    if (!m_ended) {
        end(false);
    }
}

void LoopbackClient::closeDescriptor() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

}  // namespace voxen::testing

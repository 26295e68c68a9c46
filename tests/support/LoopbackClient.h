#pragma once

#include "tests/support/EventPump.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QtGlobal>

#include <functional>

namespace voxen::testing {

// Splits the server's stream into frame bodies: every frame is CR LF, a body without CR or LF,
// CR LF. Anything else marks the stream malformed from that byte on.
class FrameReader {
public:
    // The complete frames that the bytes finish.
    QList<QByteArray> feed(QByteArrayView bytes);
    bool malformed() const { return m_malformed; }
    // Where the stream stopped making sense, for the failure message.
    QByteArray malformedAt() const { return m_pending.left(80); }
    bool partial() const { return !m_pending.isEmpty(); }

private:
    QByteArray m_pending;
    bool m_malformed = false;
};

// A non-blocking TCP client of 127.0.0.1 driven by the pump. What it sends goes out in the order
// given; what it receives is cut into frames.
class LoopbackClient final : public Pollable {
public:
    explicit LoopbackClient(EventPump& pump);
    ~LoopbackClient();
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    // Before connecting it also decides the window scale, so a small one keeps the window small.
    void setReceiveBuffer(int bytes);
    // Returns at once; false when no socket could be made or the connect failed outright.
    bool startConnect(quint16 port);
    // Pumps until connected; false when refused or not within the bound.
    bool connectTo(quint16 port, int limitMs = 3000);
    bool isConnected() const { return m_connected; }
    // When the connect started and when it completed.
    Clock::time_point startedAt() const { return m_startedAt; }
    Clock::time_point connectedAt() const { return m_connectedAt; }

    // A reader that stops reading lets the kernel's buffers fill.
    void setReading(bool reading) { m_reading = reading; }

    // Queues the bytes and writes what the socket takes now; the rest goes out while pumping.
    void send(QByteArrayView bytes);
    qint64 unsent() const { return m_outbox.size() - m_outboxOffset; }
    qint64 bytesSent() const { return m_bytesSent; }

    // An abortive close: the peer gets RST, not FIN.
    void resetAbort();
    void close();

    // The server closed or reset the connection (or it failed).
    bool ended() const { return m_ended; }
    bool wasReset() const { return m_wasReset; }
    Clock::time_point endedAt() const { return m_endedAt; }

    // Every byte as it arrives, before it is cut into frames.
    std::function<void(QByteArrayView bytes)> onBytes;
    // Each complete frame body as it arrives; without a handler frames are kept in frames().
    std::function<void(const QByteArray& body)> onFrame;
    const QList<QByteArray>& frames() const { return m_frames; }
    void clearFrames() { m_frames.clear(); }
    const FrameReader& reader() const { return m_reader; }
    qint64 bytesReceived() const { return m_bytesReceived; }

    int pollFd() const override { return m_fd; }
    short pollEvents() const override;
    void onPollReady(short revents) override;

private:
    void finishConnect();
    void readAvailable();
    void writePending();
    void end(bool reset);
    void closeDescriptor();

    EventPump& m_pump;
    int m_fd = -1;
    int m_receiveBuffer = 0;
    bool m_connecting = false;
    bool m_connected = false;
    bool m_reading = true;
    bool m_ended = false;
    bool m_wasReset = false;
    Clock::time_point m_startedAt;
    Clock::time_point m_connectedAt;
    Clock::time_point m_endedAt;
    QByteArray m_outbox;
    qsizetype m_outboxOffset = 0;
    qint64 m_bytesSent = 0;
    qint64 m_bytesReceived = 0;
    FrameReader m_reader;
    QList<QByteArray> m_frames;
};

}  // namespace voxen::testing

#pragma once

#include "platform/SocketEndpoint.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace voxen::test {

struct Recorded {
    enum class Kind { Request, Connected, Data, Closed, Error };
    Kind kind;
    qint64 value = 0;  // the request id or the byte count
    int number = 0;
    QString description;
};

// Records an endpoint's events and notices any event delivered inside another one's handler or
// inside a call marked with EventLog::Call.
class EventLog {
public:
    explicit EventLog(SocketEndpoint& endpoint);

    const QList<Recorded>& all() const { return m_events; }
    qsizetype count(Recorded::Kind kind) const;
    const Recorded* last(Recorded::Kind kind) const;

    std::function<void(RequestId)> onRequest;
    std::function<void(qint64)> onData;

    class Call {
    public:
        Call() { ++s_depth; }
        ~Call() { --s_depth; }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
    };

    static bool nestingSeen() { return s_nested; }
    static void resetNesting() { s_nested = false; }

private:
    class Handler;
    void record(Recorded::Kind kind, qint64 value = 0, int number = 0,
                const QString& description = {});

    QObject m_context;
    QList<Recorded> m_events;

    static inline int s_depth = 0;
    static inline bool s_nested = false;
};

// Runs a call into an endpoint, marked so that an event raised inside it counts as nested.
template <class F>
decltype(auto) calling(F&& call) {
    EventLog::Call marked;
    return call();
}

}  // namespace voxen::test

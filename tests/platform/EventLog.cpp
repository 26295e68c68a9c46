#include "tests/platform/EventLog.h"

#include <algorithm>

namespace voxen::test {

class EventLog::Handler {
public:
    Handler() {
        if (s_depth > 0) {
            s_nested = true;
        }
        ++s_depth;
    }
    ~Handler() { --s_depth; }
    Handler(const Handler&) = delete;
    Handler& operator=(const Handler&) = delete;
};

EventLog::EventLog(SocketEndpoint& endpoint) {
    using Kind = Recorded::Kind;
    QObject::connect(&endpoint, &SocketEndpoint::connectionRequest, &m_context,
                     [this](RequestId id) {
                         Handler running;
                         record(Kind::Request, static_cast<qint64>(id));
                         if (onRequest) {
                             onRequest(id);
                         }
                     });
    QObject::connect(&endpoint, &SocketEndpoint::connected, &m_context, [this] {
        Handler running;
        record(Kind::Connected);
    });
    QObject::connect(&endpoint, &SocketEndpoint::dataArrival, &m_context, [this](qint64 bytes) {
        Handler running;
        record(Kind::Data, bytes);
        if (onData) {
            onData(bytes);
        }
    });
    QObject::connect(&endpoint, &SocketEndpoint::closed, &m_context, [this] {
        Handler running;
        record(Kind::Closed);
    });
    QObject::connect(&endpoint, &SocketEndpoint::errorOccurred, &m_context,
                     [this](int number, const QString& description) {
                         Handler running;
                         record(Kind::Error, 0, number, description);
                     });
}

void EventLog::record(Recorded::Kind kind, qint64 value, int number, const QString& description) {
    m_events.append(Recorded{kind, value, number, description});
}

qsizetype EventLog::count(Recorded::Kind kind) const {
    return std::count_if(m_events.cbegin(), m_events.cend(),
                         [kind](const Recorded& event) { return event.kind == kind; });
}

const Recorded* EventLog::last(Recorded::Kind kind) const {
    const auto found = std::find_if(m_events.crbegin(), m_events.crend(),
                                    [kind](const Recorded& event) { return event.kind == kind; });
    return found != m_events.crend() ? &*found : nullptr;
}

}  // namespace voxen::test

// The client's inbound handling over a fake endpoint, driven by an event script, with the
// participant rows, the length limit and the lines drawn checked after each event against a
// framing of its own.
//
// Input: events until the input ends, an opcode byte (taken modulo 8), then its operands.
//   0 connect m       the connect command while closed; m % 3: 0 the connection completes,
//                     1 it fails, 2 it stays pending
//   1 arrive L ...    the server sends L bytes (FuzzReader's length), cut at the input's end
//   2 fill c b        the server sends (1 + c % 80) KiB of the byte b
//   3 close           the server closes in order
//   4 reset           the server resets the connection
//   5 error n         the endpoint, unless closed, reports error 10000 + n
//   6 disconnect      the user's "/disconnect"
//   7 complete        a pending connect completes
#include "client/connection/InboundFrames.h"
#include "common/ShiftJis.h"
#include "fuzz/ClientRig.h"
#include "fuzz/DrawnText.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzReader.h"

#include <QCoreApplication>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

using voxen::SocketState;
using voxen::fuzz::ClientRig;
using voxen::fuzz::Reader;

constexpr int kMaxEvents = 1000;
constexpr qsizetype kFillBudget = 1 << 20;  // keeps one input well inside the timeout
constexpr int kHighestRow = 20;
constexpr int kHighestNumber = 32767;
constexpr qsizetype kTailCap = 64 * 1024;

// The stream cut at its line breaks byte by byte: a body opens after one "\r\n" and closes at
// the next; what follows the last closed body waits for more, and is dropped once it outgrows
// the cap.
class Framing {
public:
    QList<QByteArray> take(const QByteArray& arrival) {
        m_waiting += arrival;
        // Read through a pointer, skipping to each CR with memchr: indexing the array would
        // check it for sharing at every byte.
        const char* const waiting = m_waiting.constData();
        const qsizetype size = m_waiting.size();
        QList<QByteArray> bodies;
        bool inside = false;
        qsizetype bodyStart = 0;
        qsizetype consumed = 0;
        for (qsizetype i = 0; i + 1 < size;) {
            const void* const cr = std::memchr(waiting + i, '\r', static_cast<size_t>(size - i));
            if (cr == nullptr) {
                break;
            }
            i = static_cast<const char*>(cr) - waiting;
            if (i + 1 == size || waiting[i + 1] != '\n') {
                ++i;
                continue;
            }
            if (inside) {
                bodies.append(QByteArray(waiting + bodyStart, i - bodyStart));
                consumed = i + 2;
            }
            inside = !inside;
            i += 2;
            bodyStart = i;
        }
        m_waiting.remove(0, consumed);
        if (m_waiting.size() > kTailCap) {
            m_waiting.clear();
        }
        return bodies;
    }
    void reset() { m_waiting.clear(); }

private:
    QByteArray m_waiting;
};

// A decimal number as the server writes it: no sign, no leading zero, not above the limit.
std::optional<int> plainNumber(QByteArrayView digits, int lowest) {
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok || value < lowest || value > kHighestNumber || QByteArray::number(value) != digits) {
        return std::nullopt;
    }
    return value;
}

// Made once: the rows are checked after every event.
const QString& rowPrefix(int slot) {
    static const QStringList prefixes = [] {
        QStringList made;
        for (int row = 1; row <= kHighestRow; ++row) {
            made.append(QString::number(row) + u' ');
        }
        return made;
    }();
    return prefixes[slot - 1];
}

class Session {
public:
    explicit Session(const QString& directory) : m_rig(directory) {}

    void run(Reader& in) {
        for (int events = 0; events < kMaxEvents; ++events) {
            const std::optional<uint8_t> op = in.byte();
            if (!op) {
                return;
            }
            const qint64 linesBefore = m_rig.view.paragraphCount();
            m_expectedLines.clear();
            const bool arrival = apply(*op % 8, in);
            m_rig.factory.flushEvents();
            if (arrival) {
                checkLines(linesBefore);
            }
            checkRows();
            checkLimit();
        }
    }

private:
    voxen::FakeSocketEndpoint& endpoint() { return m_rig.endpoint(); }

    // True for an arrival, whose lines are all the server's.
    bool apply(int op, Reader& in) {
        switch (op) {
            case 0: {
                const int outcome = in.byte().value_or(0) % 3;
                // Typed while open, the line would be a public message.
                if (!m_rig.connection().isClosed()) {
                    return false;
                }
                m_rig.connection().runConnectCommand(QStringLiteral("127.0.0.1:2000:Taro"));
                restart(true);
                if (outcome == 0) {
                    endpoint().completeConnect();
                } else if (outcome == 1) {
                    endpoint().failConnect();
                }
                return false;
            }
            case 1:
                return arrive(in.bytes(in.length()));
            case 2: {
                const qsizetype size = (1 + in.byte().value_or(0) % 80) * qsizetype{1024};
                const char fill = static_cast<char>(in.byte().value_or(0));
                if (m_filled + size > kFillBudget) {
                    return false;
                }
                m_filled += size;
                return arrive(QByteArray(size, fill));
            }
            case 3:
                endpoint().peerCloses();
                return false;
            case 4:
                if (connected()) {
                    restart(false);
                }
                endpoint().peerResets();
                return false;
            case 5: {
                const int number = 10000 + in.byte().value_or(0);
                if (m_rig.connection().isClosed()) {
                    return false;  // a closed endpoint reports nothing
                }
                restart(false);
                endpoint().raiseError(number);
                return false;
            }
            case 6:
                m_rig.connection().disconnect();
                restart(true);
                return false;
            case 7:
                endpoint().completeConnect();
                return false;
        }
        return false;
    }

    bool connected() { return endpoint().state() == SocketState::Connected; }

    // What a new connection, an error or a disconnect starts over: the carried text, and the
    // rows with a connection attempt or a disconnect.
    void restart(bool rows) {
        m_framing.reset();
        m_frames.reset();
        if (rows) {
            m_rows.clear();
        }
    }

    bool arrive(const QByteArray& bytes) {
        if (!connected() || bytes.isEmpty()) {
            endpoint().receive(bytes);
            return false;
        }
        const QList<QByteArray> bodies = m_framing.take(bytes);
        // The client's framing on its own hands on the same bodies and keeps its tail capped.
        FUZZ_CHECK(m_frames.take(bytes) == bodies);
        FUZZ_CHECK(m_frames.tailSize() <= voxen::InboundFrames::kTailCap);
        FUZZ_CHECK(voxen::InboundFrames::kTailCap == kTailCap);
        for (const QByteArray& body : bodies) {
            expectBody(body);
        }
        endpoint().receive(bytes);
        return true;
    }

    void expectBody(QByteArrayView body) {
        if (body.startsWith("com;")) {
            const QByteArrayView rest = body.sliced(4);
            const qsizetype first = rest.indexOf(';');
            if (first < 0) {
                expectShown(rest);
                return;
            }
            const qsizetype second = rest.indexOf(';', first + 1);
            const std::optional<int> slot = plainNumber(rest.first(first), 1);
            if (second < 0 || !slot || *slot > kHighestRow) {
                return;
            }
            while (m_rows.size() < *slot) {
                m_rows.append(rowPrefix(static_cast<int>(m_rows.size()) + 1) + u"( Listen )");
            }
            m_rows[*slot - 1] =
                rowPrefix(*slot) + voxen::fromShiftJis(rest.sliced(second + 1)) + u'(' +
                voxen::fromShiftJis(rest.sliced(first + 1, second - first - 1)) + u')';
            return;
        }
        if (body.startsWith("max;")) {
            if (const std::optional<int> limit = plainNumber(body.sliced(4), 0)) {
                m_limit = *limit;
                m_arrivedLimits.insert(*limit);
            }
            return;
        }
        expectShown(body);
    }

    // The line as drawn, without the tag of a private line or a system notice.
    void expectShown(QByteArrayView body) {
        QString line = drawnText(voxen::fromShiftJis(body));
        for (const QStringView tag : {u"pri;", u"syst;"}) {
            if (line.startsWith(tag)) {
                line.remove(0, tag.size());
                break;
            }
        }
        m_expectedLines.append(line);
    }

    // Every body handed on exactly once and in order, and nothing else drawn.
    void checkLines(qint64 linesBefore) {
        FUZZ_CHECK(m_rig.view.paragraphCount() - linesBefore == m_expectedLines.size());
        for (qsizetype i = 0; i < m_expectedLines.size(); ++i) {
            FUZZ_CHECK(m_rig.paragraph(linesBefore - 1 + i) == m_expectedLines[i]);
        }
    }

    void checkRows() {
        const QStringList rows = m_rig.connection().roster().rows();
        FUZZ_CHECK(rows.size() <= kHighestRow);
        FUZZ_CHECK(rows == m_rows);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString& prefix = rowPrefix(static_cast<int>(i) + 1);
            FUZZ_CHECK(rows[i].startsWith(prefix));
            const QStringView rest = QStringView(rows[i]).sliced(prefix.size());
            FUZZ_CHECK(rest == u"( Listen )" || (rest.contains(u'(') && rest.endsWith(u')')));
        }
    }

    // The limit is only ever 0 or a value that arrived, the last one that arrived.
    void checkLimit() {
        const int limit = m_rig.connection().lengthLimit();
        FUZZ_CHECK(limit == 0 || m_arrivedLimits.contains(limit));
        FUZZ_CHECK(limit == m_limit);
    }

    ClientRig m_rig;
    Framing m_framing;
    voxen::InboundFrames m_frames;
    QStringList m_rows;
    QStringList m_expectedLines;
    QSet<int> m_arrivedLimits;
    int m_limit = 0;
    qsizetype m_filled = 0;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Kept for the whole run: the endpoints' event queue posts to the application's loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session(voxen::fuzz::programDirectory(QStringLiteral("voxen-fuzz-client-inbound")));
    Reader in(data, size);
    session.run(in);
    return 0;
}

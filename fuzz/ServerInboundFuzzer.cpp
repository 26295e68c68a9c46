// The server over fake endpoints, timers and announcer, driven by an event script, with its
// roster, its announcement and every frame it sends checked after each event.
//
// Input: four header bytes, then events until the input ends.
//   header: ClientMax from h0, strMax from h1 | h2 << 8 and the watchdog's minutes from h3 bits
//           1-5, each as low + h % (high - low + 1) over the range Start accepts for it;
//           h3 bit 0 the watchdog repeats, bit 7 the error file.
//   event: an opcode byte (taken modulo 13), then its operands; a slot operand byte s names
//   slot 1 + s % (slots created) and the event is skipped while there is none.
//     0 connect         a peer connects to the listener
//     1 receive s L ... the slot's peer sends L bytes (L < 255), or with L = 255 the next two
//                       bytes give the length (little endian); cut at the input's end
//     2 close s         the peer closes in order
//     3 reset s         the peer resets
//     4 error s n L ... the endpoint reports error 10000 + n with an L-byte description
//     5 watchdog        the watchdog timer fires
//     6 deadline s      the slot's registration deadline fires
//     7 disconnect s    the operator disconnects the slot
//     8 stall s c       the peer stops reading; the send backlog is capped at 16 * c + 1 bytes
//     9 resume s        the peer reads again
//    10 clock m         the clock moves on 1 + m minutes
//    11 shutdown        the server shuts down; later events are ignored
//    12 announcement    the second after the announcement's last update ends
#include "common/ShiftJis.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzReader.h"
#include "platform/discovery/FakeServiceAnnouncer.h"
#include "platform/fake/FakeSocketEndpoint.h"
#include "platform/time/FakeClock.h"
#include "platform/time/FakeTimer.h"
#include "protocol/ClientMessages.h"
#include "protocol/LanService.h"
#include "server/ChatServer.h"
#include "server/settings/SettingsTable.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>

namespace {

using voxen::FakeSocketEndpoint;
using voxen::FakeTimer;
using voxen::SocketState;
using voxen::fuzz::Reader;

constexpr QByteArrayView kFree = " Listen ";
constexpr int kMaxEvents = 1000;

int inAcceptedRange(voxen::SettingsBox box, int headerValue) {
    const voxen::AcceptedRange range = *voxen::boxSetting(box).accepted;
    return range.low + headerValue % (range.high - range.low + 1);
}

bool isDigits(QByteArrayView text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool holdsControl(QByteArrayView text) {
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 || code == 0x7F) {
            return true;
        }
    }
    return false;
}

QByteArray padded(const QByteArray& name) {
    return QByteArray(std::max<qsizetype>(0, 8 - name.size()), ' ') + name;
}

QByteArray stampOf(const QDateTime& now) {
    return QByteArray::number(now.time().hour()).rightJustified(2, '0') + ':' +
           QByteArray::number(now.time().minute()).rightJustified(2, '0') + ' ';
}

class Session {
public:
    Session(const QString& directory, const voxen::ServerConfig& config)
        : m_config(config), m_server(m_endpoints, m_timers, m_clock, m_announcer, directory) {
        QObject::connect(&m_server, &voxen::ChatServer::rosterRowChanged,
                         [this](int row, const QString& display) { onRow(row, display); });
        FUZZ_CHECK(m_server.start(config, 0));
    }

    void run(Reader& in) {
        for (int events = 0; events < kMaxEvents && !m_shutDown; ++events) {
            const std::optional<uint8_t> op = in.byte();
            if (!op) {
                return;
            }
            apply(*op % 13, in);
            m_endpoints.flushEvents();
            checkSlots();
            checkAnnouncement();
            checkFrames();
        }
    }

private:
    voxen::SlotTable& table() { return m_server.slotTable(); }
    int slotCount() { return table().loadedCount(); }
    FakeSocketEndpoint& endpointOf(int slot) {
        return static_cast<FakeSocketEndpoint&>(table().endpoint(slot));
    }
    FakeTimer& deadlineOf(int slot) {
        return static_cast<FakeTimer&>(*table().at(slot).registrationDeadline);
    }
    // Created after the watchdog's, before any slot's.
    FakeTimer& announcementTimer() { return *m_timers.timers().at(1); }

    std::optional<int> slotOperand(Reader& in) {
        const std::optional<uint8_t> s = in.byte();
        if (!s || slotCount() == 0) {
            return std::nullopt;
        }
        return 1 + *s % slotCount();
    }

    void apply(int op, Reader& in) {
        switch (op) {
            case 0:
                static_cast<FakeSocketEndpoint&>(m_server.listener()).peerConnects();
                return;
            case 1: {
                const std::optional<int> slot = slotOperand(in);
                const QByteArray bytes = in.bytes(in.length());
                if (slot) {
                    endpointOf(*slot).receive(bytes);
                }
                return;
            }
            case 2:
                if (const auto slot = slotOperand(in)) {
                    expectFreedAfter(*slot, [&] { endpointOf(*slot).peerCloses(); });
                }
                return;
            case 3:
                if (const auto slot = slotOperand(in)) {
                    expectFreedAfter(*slot, [&] { endpointOf(*slot).peerResets(); });
                }
                return;
            case 4: {
                const std::optional<int> slot = slotOperand(in);
                const int number = 10000 + in.byte().value_or(0);
                const QString description = voxen::fromShiftJis(in.bytes(in.byte().value_or(0)));
                if (slot) {
                    expectFreedAfter(*slot,
                                     [&] { endpointOf(*slot).raiseError(number, description); });
                }
                return;
            }
            case 5:
                m_timers.timers().front()->fire();
                return;
            case 6:
                if (const auto slot = slotOperand(in)) {
                    if (deadlineOf(*slot).fire()) {
                        m_endpoints.flushEvents();
                        // Only a registration stops the deadline from closing the connection.
                        FUZZ_CHECK(table().at(*slot).registered ||
                                   endpointOf(*slot).state() == SocketState::Closed);
                    }
                }
                return;
            case 7:
                if (const auto slot = slotOperand(in)) {
                    m_server.forceDisconnect(*slot);
                    m_endpoints.flushEvents();
                    FUZZ_CHECK(!table().at(*slot).registered);
                    FUZZ_CHECK(endpointOf(*slot).state() == SocketState::Closed);
                }
                return;
            case 8: {
                const std::optional<int> slot = slotOperand(in);
                const qint64 cap = 16 * qint64{in.byte().value_or(0)} + 1;
                if (slot) {
                    endpointOf(*slot).setPeerReading(false);
                    endpointOf(*slot).setWriteBacklogCap(cap);
                }
                return;
            }
            case 9:
                if (const auto slot = slotOperand(in)) {
                    endpointOf(*slot).setPeerReading(true);
                }
                return;
            case 10:
                m_clock.advanceMinutes(1 + in.byte().value_or(0));
                return;
            case 11:
                m_server.shutdown();
                m_shutDown = true;
                return;
            case 12:
                announcementTimer().fire();
                return;
        }
    }

    // A connection that goes away by the peer or with an error frees its slot.
    template <typename Event>
    void expectFreedAfter(int slot, Event event) {
        const bool connected = endpointOf(slot).state() == SocketState::Connected;
        event();
        m_endpoints.flushEvents();
        if (connected) {
            FUZZ_CHECK(!table().at(slot).registered);
            FUZZ_CHECK(endpointOf(slot).state() == SocketState::Closed);
        }
    }

    void onRow(int row, const QString& display) {
        FUZZ_CHECK(row >= 0 && row <= m_rows.size());
        if (row == m_rows.size()) {
            m_rows.append(display);
        } else {
            m_rows[row] = display;
        }
        // Every name a relayed line may carry was registered, and so shown, first.
        if (row < slotCount() && table().at(row + 1).registered) {
            m_names.insert(table().at(row + 1).handleName);
        }
    }

    void checkSlots() {
        const int count = slotCount();
        FUZZ_CHECK(count <= m_config.clientMax);
        FUZZ_CHECK(m_rows.size() == count);
        FUZZ_CHECK(m_endpoints.endpoints().size() == count + 1);
        FUZZ_CHECK(m_timers.timers().size() == static_cast<size_t>(count) + 2);
        QSet<QByteArray> addresses;
        QSet<QByteArray> names;
        for (int slot = 1; slot <= count; ++slot) {
            const voxen::ConnectionSlot& s = table().at(slot);
            const SlotTexts& texts = textsOf(slot);
            if (!s.registered) {
                FUZZ_CHECK(s.entry == texts.freeEntry);
                FUZZ_CHECK(s.address == kFree);
                FUZZ_CHECK(s.handleName.isEmpty());
                FUZZ_CHECK(m_rows[slot - 1] == texts.freeRow);
                continue;
            }
            FUZZ_CHECK(isJoined<QByteArrayView>(s.entry,
                                                {texts.entryStart, s.address, ";", s.handleName}));
            FUZZ_CHECK(s.address != kFree && !s.address.contains(';'));
            FUZZ_CHECK(!s.handleName.isEmpty());
            FUZZ_CHECK(voxen::wire::isDottedIpv4(s.address));
            for (const QByteArray* column : {&s.address, &s.handleName}) {
                FUZZ_CHECK(!holdsControl(*column));
            }
            FUZZ_CHECK(isJoined<QStringView>(
                m_rows[slot - 1], {texts.rowStart, voxen::fromShiftJis(s.handleName), u"(",
                                   voxen::fromShiftJis(s.address), u")"}));
            // Registration refuses an address or a name already in the table.
            FUZZ_CHECK(!addresses.contains(s.address) && !names.contains(s.handleName));
            addresses.insert(s.address);
            names.insert(s.handleName);
            if (!m_shutDown) {
                FUZZ_CHECK(endpointOf(slot).state() == SocketState::Connected);
            }
        }
    }

    // Outside the second after an update, users= is the number of registered slots; after the
    // shutdown nothing is announced.
    void checkAnnouncement() {
        FUZZ_CHECK(m_announcer.isAnnounced() == !m_shutDown);
        const auto occupancy = voxen::lan::readServiceTxt(m_announcer.lastAnnouncement()->txt);
        FUZZ_CHECK(occupancy.has_value());
        FUZZ_CHECK(occupancy->max == m_config.clientMax && occupancy->strMax == m_config.strMax);
        int registered = 0;
        for (int slot = 1; slot <= slotCount(); ++slot) {
            registered += table().at(slot).registered ? 1 : 0;
        }
        if (!m_shutDown && !announcementTimer().isActive()) {
            FUZZ_CHECK(occupancy->users == registered);
        }
    }

    // What a slot's entry and row start with, and are while free; made once per slot number,
    // since the slots are checked after every event.
    struct SlotTexts {
        QByteArray entryStart;  // "com;" + number + ';'
        QByteArray freeEntry;
        QString rowStart;  // number + ' '
        QString freeRow;
    };

    static const SlotTexts& textsOf(int slot) {
        static std::deque<SlotTexts> made;  // keeps the texts in place as it grows
        while (std::ssize(made) < slot) {
            const qsizetype number = std::ssize(made) + 1;
            SlotTexts texts;
            texts.entryStart = "com;" + QByteArray::number(number) + ';';
            texts.freeEntry = texts.entryStart + kFree + ';';
            texts.rowStart = QString::number(number) + u' ';
            texts.freeRow = texts.rowStart + u"( Listen )";
            made.push_back(texts);
        }
        return made[static_cast<size_t>(slot - 1)];
    }

    // Whether the text is the pieces one after another, compared in place.
    template <typename View>
    static bool isJoined(View text, std::initializer_list<View> pieces) {
        qsizetype at = 0;
        for (const View piece : pieces) {
            if (text.size() - at < piece.size() || text.sliced(at, piece.size()) != piece) {
                return false;
            }
            at += piece.size();
        }
        return at == text.size();
    }

    void checkFrames() {
        const QByteArray stamp = stampOf(m_clock.now());
        for (FakeSocketEndpoint* endpoint : m_endpoints.endpoints()) {
            for (const QByteArray& frame : endpoint->sent()) {
                FUZZ_CHECK(frame.size() > 4 && frame.startsWith("\r\n") && frame.endsWith("\r\n"));
                checkBody(QByteArrayView(frame).sliced(2, frame.size() - 4), stamp);
            }
            endpoint->clearSent();
        }
    }

    bool startsWithKnownName(QByteArrayView text, QByteArrayView separator) const {
        for (const QByteArray& name : m_names) {
            if (text.startsWith(QByteArray(padded(name) + separator))) {
                return true;
            }
        }
        return text.startsWith(QByteArray(padded({}) + separator));
    }

    bool endsWithKnownName(QByteArrayView text, QByteArrayView separator) const {
        for (const QByteArray& name : m_names) {
            if (text.endsWith(QByteArray(separator + name))) {
                return true;
            }
        }
        return text.endsWith(separator);
    }

    void checkBody(QByteArrayView body, const QByteArray& stamp) {
        FUZZ_CHECK(!body.contains('\r') && !body.contains('\n'));
        if (body.startsWith("com;")) {
            const QByteArrayView rest = body.sliced(4);
            const qsizetype afterNumber = rest.indexOf(';');
            FUZZ_CHECK(afterNumber > 0 && isDigits(rest.first(afterNumber)));
            FUZZ_CHECK(rest[0] != '0');
            const int slot = rest.first(afterNumber).toInt();
            FUZZ_CHECK(slot >= 1 && slot <= slotCount());
            const QByteArrayView columns = rest.sliced(afterNumber + 1);
            const qsizetype afterAddress = columns.indexOf(';');
            FUZZ_CHECK(afterAddress >= 0);
            const QByteArrayView address = columns.first(afterAddress);
            const QByteArrayView name = columns.sliced(afterAddress + 1);
            FUZZ_CHECK(!name.contains('\0') && !address.contains('\0'));
            if (address == kFree) {
                FUZZ_CHECK(name.isEmpty());
            } else {
                FUZZ_CHECK(voxen::wire::isDottedIpv4(address) && !holdsControl(name));
                FUZZ_CHECK(m_names.contains(name.toByteArray()));
            }
            return;
        }
        if (body.startsWith("max;")) {
            FUZZ_CHECK(body.sliced(4) == QByteArray::number(m_config.strMax));
            return;
        }
        if (body.startsWith("syst;")) {
            const QByteArrayView line = body.sliced(5);
            FUZZ_CHECK(line.startsWith(stamp));
            const QByteArrayView notice = line.sliced(stamp.size());
            FUZZ_CHECK(notice.size() > 8 && notice.startsWith("*** ") && notice.endsWith(" ***"));
            FUZZ_CHECK(!voxen::fromShiftJis(notice).contains(QChar(0xFFFD)));
            return;
        }
        if (body.startsWith("pri;")) {
            const QByteArrayView line = body.sliced(4);
            FUZZ_CHECK(line.startsWith(stamp));
            const QByteArrayView rest = line.sliced(stamp.size());
            FUZZ_CHECK(startsWithKnownName(rest, " >>> "));
            FUZZ_CHECK(endsWithKnownName(rest, " >>> "));
            return;
        }
        FUZZ_CHECK(body.startsWith(stamp));
        const QByteArrayView rest = body.sliced(stamp.size());
        FUZZ_CHECK(startsWithKnownName(rest, " > "));
    }

    voxen::ServerConfig m_config;
    voxen::FakeSocketEndpointFactory m_endpoints;
    voxen::FakeTimerFactory m_timers;
    voxen::FakeServiceAnnouncer m_announcer;
    voxen::FakeClock m_clock{QDateTime(QDate(2000, 1, 6), QTime(23, 45))};
    voxen::ChatServer m_server;
    QList<QString> m_rows;
    QSet<QByteArray> m_names;
    bool m_shutDown = false;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Kept for the whole run: the endpoints' event queue posts to the application's loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) {
        return -1;
    }
    voxen::ServerConfig config;
    config.clientMax = inAcceptedRange(voxen::SettingsBox::ClientMax, data[0]);
    config.clientMaxAsEntered = QString::number(config.clientMax);
    config.strMax = inAcceptedRange(voxen::SettingsBox::StrMax, data[1] | data[2] << 8);
    config.observeFlag = (data[3] & 1) != 0;
    config.observeMinutes = inAcceptedRange(voxen::SettingsBox::Observe, data[3] >> 1 & 0x1F);
    config.errorLog = (data[3] & 0x80) != 0;
    // The error file is the only thing written. One directory for every run, emptied before each
    // input: libFuzzer ends a timed run with _Exit in the middle of an input, which would strand
    // a directory made per input.
    static const QString directory = QDir::temp().filePath(QStringLiteral("voxen-fuzz-inbound"));
    QDir dir(directory);
    FUZZ_CHECK(dir.mkpath(QStringLiteral(".")));
    for (const QString& file : dir.entryList({QStringLiteral("*.err")}, QDir::Files)) {
        dir.remove(file);
    }
    {
        Session session(directory, config);
        Reader in(data + 4, size - 4);
        session.run(in);
    }
    return 0;
}

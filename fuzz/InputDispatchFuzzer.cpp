// The input line over the real connection and a fake endpoint: lines typed into either box and
// the keys that send or move them, in any state of the connection, with the settings files and
// everything sent checked after each event.
//
// Input: events until the input ends, an opcode byte (taken modulo 8), then its operands.
//   0 type T          T (FuzzReader's text) typed into the box in use, replacing its text
//   1 enter m         Enter in the box in use; m bit 0 with Shift, bit 1 with Ctrl
//   2 key k           Ctrl with the key kKeys[k % size] in the box in use, with Shift for k bit 7
//   3 server s        s % 5: the pending connect completes, fails, the server closes, resets
//                     the connection, or sends a roster dump of (s >> 3) % 21 slots
//   4 arrive L ...    the server sends L bytes
//   5 limit n         the server sends the length limit n (two bytes, little endian)
//   6 answer          the next questions are answered the other way
//   7 history u       Up (u even) or Down in the one-line box with Ctrl
#include "client/settings/ColourScheme.h"
#include "common/ShiftJis.h"
#include "fuzz/ClientRig.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzReader.h"

#include <QCoreApplication>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

using voxen::InputBox;
using voxen::KeyStroke;
using voxen::fuzz::ClientRig;
using voxen::fuzz::Reader;

constexpr int kMaxEvents = 300;
constexpr int kHighestRow = 20;
constexpr QByteArrayView kLocalIP = "192.168.0.11";
constexpr std::array kKeys{Qt::Key_M, Qt::Key_J, Qt::Key_N, Qt::Key_A, Qt::Key_L, Qt::Key_1,
                           Qt::Key_2, Qt::Key_3, Qt::Key_9, Qt::Key_0, Qt::Key_V, Qt::Key_B};

// Line breaks only as CR LF pairs, as the multi-line box gives them.
bool breaksArePairs(QByteArrayView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) {
            return false;
        }
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) {
            return false;
        }
    }
    return true;
}

bool isSlotNumber(QByteArrayView digits) {
    bool ok = false;
    const int slot = digits.toInt(&ok);
    return ok && slot >= 1 && slot <= kHighestRow && QByteArray::number(slot) == digits;
}

// One message of the three kinds a client sends, nothing around it.
bool isClientMessage(QByteArrayView message) {
    if (message.startsWith("com;")) {
        const QByteArrayView rest = message.sliced(4);
        if (!rest.startsWith(kLocalIP) || rest.size() == kLocalIP.size() ||
            rest[kLocalIP.size()] != ';') {
            return false;
        }
        const QByteArrayView name = rest.sliced(kLocalIP.size() + 1);
        return name.size() <= 8 && !name.contains('\r') && !name.contains('\n');
    }
    if (message.startsWith("mes;")) {
        return breaksArePairs(message.sliced(4));
    }
    if (message.startsWith("pri;")) {
        const QByteArrayView rest = message.sliced(4);
        const qsizetype separator = rest.indexOf(';');
        return separator > 0 && isSlotNumber(rest.first(separator)) &&
               breaksArePairs(rest.sliced(separator + 1));
    }
    return false;
}

// Every line of a settings file ends with CR LF and holds no other CR or LF.
void checkSettingsFile(const voxen::FileStore& files, const QString& path) {
    const QByteArray content = files.read(path).bytes;
    FUZZ_CHECK(content.isEmpty() || content.endsWith("\r\n"));
    // Walked in place rather than split: this runs after every event.
    for (QByteArrayView rest(content); !rest.isEmpty();) {
        const qsizetype newline = rest.indexOf('\n');
        const QByteArrayView line = newline < 0 ? rest : rest.first(newline);
        FUZZ_CHECK(!(line.endsWith('\r') ? line.chopped(1) : line).contains('\r'));
        rest = newline < 0 ? QByteArrayView() : rest.sliced(newline + 1);
    }
}

// Every third slot free, the others taken.
QByteArray rosterDump(int slotCount) {
    QByteArray dump = "\r\nmax;150\r\n";
    for (int slot = 1; slot <= slotCount; ++slot) {
        const QByteArray number = QByteArray::number(slot);
        const QByteArray fields = slot % 3 == 2 ? QByteArray(" Listen ;")
                                                : QByteArray("10.0.0." + number + ";P" + number);
        dump += "\r\ncom;" + number + ';' + fields + "\r\n";
    }
    return dump;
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
            apply(*op % 8, in);
            m_rig.finishKeyPress();
            m_rig.factory.flushEvents();
            for (const QByteArray& message : m_rig.endpoint().sent()) {
                FUZZ_CHECK(isClientMessage(message));
            }
            m_rig.endpoint().clearSent();
            checkSettingsFile(m_rig.files, m_rig.client.settings().file().path());
            checkSettingsFile(m_rig.files,
                              QDir(m_rig.directory).filePath(voxen::kColourFile.toString()));
        }
    }

private:
    InputBox box() const { return m_rig.surface.boxInUse(); }
    voxen::InputKeys& keys() { return m_rig.client.keys(); }

    void press(int key, Qt::KeyboardModifiers modifiers) {
        keys().keyPressed(box(), KeyStroke{key, modifiers, 0, false});
        keys().keyReleased(box(), KeyStroke{key, modifiers, 0, false});
    }

    void apply(int op, Reader& in) {
        voxen::FakeSocketEndpoint& endpoint = m_rig.endpoint();
        switch (op) {
            case 0:
                m_rig.surface.type(box(), in.text());
                return;
            case 1: {
                const uint8_t m = in.byte().value_or(0);
                const Qt::KeyboardModifiers modifiers =
                    ((m & 1) ? Qt::ShiftModifier : Qt::NoModifier) |
                    ((m & 2) ? Qt::ControlModifier : Qt::NoModifier);
                const InputBox pressedIn = box();
                // A plain Enter the multi-line box keeps for itself starts a new line there.
                if (!keys().keyPressed(pressedIn, KeyStroke{Qt::Key_Return, modifiers, 0, false}) &&
                    pressedIn == InputBox::MultiLine) {
                    m_rig.surface.setText(pressedIn, m_rig.surface.text(pressedIn) + u"\r\n");
                }
                return;
            }
            case 2: {
                const uint8_t k = in.byte().value_or(0);
                const Qt::KeyboardModifiers shift = (k & 0x80) ? Qt::ShiftModifier : Qt::NoModifier;
                press(kKeys[k % kKeys.size()], Qt::ControlModifier | shift);
                return;
            }
            case 3: {
                const uint8_t s = in.byte().value_or(0);
                switch (s % 5) {
                    case 0:
                        endpoint.completeConnect();
                        return;
                    case 1:
                        endpoint.failConnect();
                        return;
                    case 2:
                        endpoint.peerCloses();
                        return;
                    case 3:
                        endpoint.peerResets();
                        return;
                    default:
                        endpoint.receive(rosterDump((s >> 3) % (kHighestRow + 1)));
                        return;
                }
            }
            case 4:
                endpoint.receive(in.bytes(in.length()));
                return;
            case 5: {
                const int low = in.byte().value_or(0);
                const int limit = low | in.byte().value_or(0) << 8;
                endpoint.receive(QByteArray("\r\nmax;" + QByteArray::number(limit) + "\r\n"));
                return;
            }
            case 6:
                m_rig.question.answer = !m_rig.question.answer;
                return;
            case 7:
                m_rig.surface.setText(InputBox::OneLine, m_rig.surface.text(InputBox::OneLine));
                press(in.byte().value_or(0) % 2 == 0 ? Qt::Key_Up : Qt::Key_Down,
                      Qt::ControlModifier);
                return;
        }
    }

    ClientRig m_rig;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Kept for the whole run: the endpoints' event queue posts to the application's loop.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session(voxen::fuzz::programDirectory(QStringLiteral("voxen-fuzz-client-input")));
    Reader in(data, size);
    session.run(in);
    return 0;
}

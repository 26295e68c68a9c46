#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace voxen::fault {

// "HH:MM " as the server's clock writes it.
bool isStamp(QByteArrayView bytes);

// A handle name right-aligned to eight bytes.
QByteArray padded(QByteArrayView name);

// Public: "HH:MM " + padded sender + " > " + text. Only for senders of at most eight bytes,
// which is what the suite registers.
struct PublicLine {
    QByteArray sender;
    QByteArray text;
};
std::optional<PublicLine> parsePublic(QByteArrayView body);

// Private: "pri;HH:MM " + padded sender + " >>> " + text + " >>> " + receiver name.
struct PrivateLine {
    QByteArray sender;
    QByteArray text;
    QByteArray receiver;
};
// The receiver is what follows the last " >>> ", which the suite's texts never hold.
std::optional<PrivateLine> parsePrivate(QByteArrayView body);

// "com;N;address;name", the free entry being "com;N; Listen ;".
struct RosterEntry {
    int slot = 0;
    QByteArray address;
    QByteArray name;
    bool free() const { return address == " Listen " && name.isEmpty(); }
};
std::optional<RosterEntry> parseRoster(QByteArrayView body);

// "syst;HH:MM *** ... ***": the notice decoded, without "syst;" and the stamp.
std::optional<QString> parseNotice(QByteArrayView body);

// The slot a notice names after its fixed text, e.g. 3 for "*** ソケット3を閉じました ***"
// with before "*** ソケット" and after "を閉じました ***"; 0 when it does not match.
int noticeSlot(const QString& notice, const QString& before, const QString& after);

// Checks that every frame an observer receives is one the server composes, following the roster
// so that a public or private line must name a sender the server knows.
class FrameAuditor {
public:
    explicit FrameAuditor(int strMax) : m_strMax(strMax) {}
    // True when the body is a server frame; otherwise the reason is kept.
    bool take(const QByteArray& body);
    const QList<QString>& faults() const { return m_faults; }

private:
    // The text after the stamp starts with a known sender's padded name and the arrow.
    bool knownSender(QByteArrayView afterStamp, QByteArrayView arrow) const;
    bool fault(const QString& why, const QByteArray& body);

    int m_strMax;
    QList<QByteArray> m_names;  // by slot - 1; empty while free
    QList<QString> m_faults;
};

// The frame with its time stamp written "HH:MM ", so that frames compare byte for byte.
QByteArray withoutStamp(const QByteArray& body);

}  // namespace voxen::fault

#pragma once

#include "protocol/ServerMessageParsers.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// The suite reads the server's frames with the protocol's parsers; what it adds is its own
// checks on top.
namespace voxen::fault {

using wire::PrivateLine;
using wire::PublicLine;
using wire::RosterEntry;

// "HH:MM " as the server's clock writes it.
bool isStamp(QByteArrayView bytes);

// A handle name right-aligned to eight bytes.
QByteArray padded(QByteArrayView name);

std::optional<PublicLine> parsePublic(QByteArrayView body);
std::optional<PrivateLine> parsePrivate(QByteArrayView body);
std::optional<RosterEntry> parseRoster(QByteArrayView body);

// "syst;HH:MM *** ... ***": the notice decoded, without "syst;" and the stamp; nullopt unless
// it is framed by "*** " and " ***" and decodes cleanly.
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
    // An empty sender is a connection that never registered.
    bool knownSender(const QByteArray& sender) const;
    bool fault(const QString& why, const QByteArray& body);

    int m_strMax;
    QList<QByteArray> m_names;  // by slot - 1; empty while free
    QList<QString> m_faults;
};

// The frame with its time stamp written "HH:MM ", so that frames compare byte for byte.
QByteArray withoutStamp(const QByteArray& body);

}  // namespace voxen::fault

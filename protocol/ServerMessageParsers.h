#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QTime>

#include <optional>

// The server's message bodies as a client reads them, framing already taken off. Each parser
// gives nullopt for a body that is not its kind of message or does not hold its fields. The
// results own their bytes, so a reader may keep them after the read is gone.
namespace voxen::wire {

// stamp + padded sender + " > " + text
struct PublicLine {
    QTime time;
    QByteArray sender;
    QByteArray text;
    bool operator==(const PublicLine&) const = default;
};
std::optional<PublicLine> parsePublicLine(QByteArrayView body);

// "pri;" + stamp + padded sender + " >>> " + text + " >>> " + receiver; the receiver is what
// follows the last " >>> ".
struct PrivateLine {
    QTime time;
    QByteArray sender;
    QByteArray text;
    QByteArray receiver;
    bool operator==(const PrivateLine&) const = default;
};
std::optional<PrivateLine> parsePrivateLine(QByteArrayView body);

// "com;" + slot + ";" + address + ";" + handle name; the name may hold ";".
struct RosterEntry {
    int slot = 0;
    QByteArray address;
    QByteArray name;
    bool free() const;
    bool operator==(const RosterEntry&) const = default;
};
std::optional<RosterEntry> parseRosterEntry(QByteArrayView body);

// Only the roster entry of a free slot.
struct FreeEntry {
    int slot = 0;
    bool operator==(const FreeEntry&) const = default;
};
std::optional<FreeEntry> parseFreeEntry(QByteArrayView body);

// "syst;" + stamp + notice text
struct SystemNotice {
    QTime time;
    QByteArray text;
    bool operator==(const SystemNotice&) const = default;
};
std::optional<SystemNotice> parseSystemNotice(QByteArrayView body);

// "max;" + strMax, a number that fits the client's 16-bit limit; 0 lifts the limit.
struct LengthLimit {
    int strMax = 0;
    bool operator==(const LengthLimit&) const = default;
};
std::optional<LengthLimit> parseLengthLimit(QByteArrayView body);

}  // namespace voxen::wire

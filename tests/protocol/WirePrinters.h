#pragma once

#include "protocol/ClientMessages.h"
#include "protocol/ServerBody.h"
#include "protocol/ServerMessageParsers.h"
#include "tests/support/Printers.h"

#include <optional>
#include <ostream>
#include <string>

// Failures show each field, bytes in hex, so that a shifted separator is plain to see.
namespace voxen::wire {

inline std::string hex(QByteArrayView bytes) {
    return '{' + bytes.toByteArray().toHex(' ').toStdString() + '}';
}

inline std::string hhmm(QTime time) {
    return time.toString(u"HH:mm").toStdString();
}

inline void PrintTo(const PublicLine& v, std::ostream* out) {
    *out << "public " << hhmm(v.time) << " sender " << hex(v.sender) << " text " << hex(v.text);
}
inline void PrintTo(const PrivateLine& v, std::ostream* out) {
    *out << "private " << hhmm(v.time) << " sender " << hex(v.sender) << " text " << hex(v.text)
         << " receiver " << hex(v.receiver);
}
inline void PrintTo(const RosterEntry& v, std::ostream* out) {
    *out << "roster " << v.slot << " address " << hex(v.address) << " name " << hex(v.name);
}
inline void PrintTo(const FreeEntry& v, std::ostream* out) {
    *out << "free " << v.slot;
}
inline void PrintTo(const SystemNotice& v, std::ostream* out) {
    *out << "notice " << hhmm(v.time) << " text " << hex(v.text);
}
inline void PrintTo(const LengthLimit& v, std::ostream* out) {
    *out << "limit " << v.strMax;
}
inline void PrintTo(const PublicLineText& v, std::ostream* out) {
    *out << "public line " << hex(v.text);
}
inline void PrintTo(const PrivateLineText& v, std::ostream* out) {
    *out << "private line " << hex(v.text);
}
inline void PrintTo(const SystemNoticeText& v, std::ostream* out) {
    *out << "system notice " << hex(v.text);
}
inline void PrintTo(const MalformedBody&, std::ostream* out) {
    *out << "malformed";
}
inline void PrintTo(const Registration& v, std::ostream* out) {
    *out << "registration address " << hex(v.address) << " name " << hex(v.handleName);
}
inline void PrintTo(const PublicMessage& v, std::ostream* out) {
    *out << "public message " << hex(v.text);
}
inline void PrintTo(const PrivateMessage& v, std::ostream* out) {
    *out << "private message to " << v.receiver << " text " << hex(v.text);
}

}  // namespace voxen::wire

#pragma once

#include <QByteArrayView>

// The beginnings that tell a message's kind; compared exactly, case included. A public line
// from the server has none.
namespace voxen::wire {

inline constexpr QByteArrayView kRegistrationKind = "com;";  // also every roster entry
inline constexpr QByteArrayView kPublicKind = "mes;";
inline constexpr QByteArrayView kPrivateKind = "pri;";  // also every private line
inline constexpr QByteArrayView kLengthLimitKind = "max;";
inline constexpr QByteArrayView kNoticeKind = "syst;";

}  // namespace voxen::wire

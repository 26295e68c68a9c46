#pragma once

#include "common/ShiftJis.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>
#include <ostream>

// Failure messages show code points and bytes, which is what these tests are about.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << "\" {";
    for (QChar c : text) {
        *out << ' ' << std::hex << int(c.unicode()) << std::dec;
    }
    *out << " }";
}

// The bytes, then what they read as in code page 932.
inline void PrintTo(const QByteArray& bytes, std::ostream* out) {
    *out << '{' << bytes.toHex(' ').toStdString() << "} \""
         << voxen::fromShiftJis(bytes).toStdString() << '"';
}

// Text streamed into a failure message, such as a server's log, reads as text.
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
    return out << text.toStdString();
}

namespace voxen::test {

inline QByteArray bytes(std::initializer_list<int> values) {
    QByteArray result;
    for (int v : values) {
        result.append(static_cast<char>(v));
    }
    return result;
}

}  // namespace voxen::test

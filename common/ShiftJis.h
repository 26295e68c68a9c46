#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text on the wire and in every file is code page 932 (Microsoft's Shift-JIS).
namespace voxen {

// An unmappable character (a code point or a lone surrogate) becomes one '?', as the Windows
// converter writes it; only round-trip mappings are used, no best-fit fallbacks.
QByteArray toShiftJis(QStringView text);

// Never fails: an invalid or incomplete sequence becomes U+FFFD.
QString fromShiftJis(QByteArrayView bytes);

// Number of code page 932 bytes the text encodes to.
qsizetype shiftJisLength(QStringView text);

// True for a byte that starts a double-byte character (81-9F, E0-FC).
bool isShiftJisLeadByte(char byte);

}  // namespace voxen

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Text on the wire and in every file is code page 932 (Microsoft's Shift-JIS).
namespace voxen {

// An unmappable character (a code point or a lone surrogate) becomes one '?', as the Windows
// converter writes it; only round-trip mappings are used, no best-fit fallbacks. The exceptions are
// the JIS forms Linux input methods type (U+301C wave dash, U+2016, U+2212, U+2014, U+00A2,
// U+00A3, U+00AC): they become the character a Windows user typing the same key sends.
QByteArray toShiftJis(QStringView text);

struct ShiftJisResult {
    QByteArray bytes;
    bool replaced = false;  // at least one character became '?'
};

// The same bytes as toShiftJis, in the same single pass, telling whether anything was lost.
ShiftJisResult toShiftJisReportingLoss(QStringView text);

// Never fails: an invalid or incomplete sequence becomes U+FFFD.
QString fromShiftJis(QByteArrayView bytes);

// Number of code page 932 bytes the text encodes to.
qsizetype shiftJisLength(QStringView text);

// True for a byte that starts a double-byte character (81-9F, E0-FC).
bool isShiftJisLeadByte(char byte);

}  // namespace voxen

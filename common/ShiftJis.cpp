#include "common/ShiftJis.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/uset.h>

#include <QtGlobal>

namespace voxen {

namespace {

bool isAscii(QStringView text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isAscii(QByteArrayView bytes) {
    for (char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            return false;
        }
    }
    return true;
}

// ICU's own substitute callback silently drops default-ignorable characters (soft hyphen,
// zero-width joiner, variation selectors); Windows writes '?' for them like any other.
void substituteEveryCharacter(const void*, UConverterFromUnicodeArgs* args, const UChar*, int32_t,
                              UChar32, UConverterCallbackReason reason, UErrorCode* error) {
    if (reason <= UCNV_IRREGULAR) {
        *error = U_ZERO_ERROR;
        ucnv_cbFromUWriteSub(args, 0, error);
    }
}

// Always U+FFFD: ICU's default decodes a bad byte of this table to U+001A, its single-byte
// substitution character, which the control swap below would then turn into U+007F.
void replaceInvalidSequence(const void*, UConverterToUnicodeArgs* args, const char*, int32_t,
                            UConverterCallbackReason reason, UErrorCode* error) {
    if (reason <= UCNV_IRREGULAR) {
        static const UChar replacement = 0xFFFD;
        *error = U_ZERO_ERROR;
        ucnv_cbToUWriteUChars(args, &replacement, 1, 0, error);
    }
}

// ICU's windows-31j table is IBM's: it swaps the control bytes 1A, 1C and 7F, which Windows
// maps to themselves. No other byte or character can produce these, so swapping back after
// the conversion is exact.
char unswapControl(char byte) {
    switch (byte) {
        case 0x7F:
            return 0x1A;
        case 0x1A:
            return 0x1C;
        case 0x1C:
            return 0x7F;
        default:
            return byte;
    }
}

char16_t unswapControl(char16_t unit) {
    switch (unit) {
        case 0x1C:
            return 0x1A;
        case 0x7F:
            return 0x1C;
        case 0x1A:
            return 0x7F;
        default:
            return unit;
    }
}

// Linux input methods type these JIS-form characters, which code page 932 holds only under the
// code point Windows maps its bytes to; 0 for any other character.
char16_t windowsFormOf(char32_t c) {
    switch (c) {
        case 0x301C:  // wave dash: 81 60
            return 0xFF5E;
        case 0x2016:  // double vertical line: 81 61
            return 0x2225;
        case 0x2212:  // minus sign: 81 7C
            return 0xFF0D;
        case 0x2014:  // em dash: 81 5C
            return 0x2015;
        case 0x00A2:  // cent sign: 81 91
            return 0xFFE0;
        case 0x00A3:  // pound sign: 81 92
            return 0xFFE1;
        case 0x00AC:  // not sign: 81 CA
            return 0xFFE2;
        default:
            return 0;
    }
}

// ICU directly, not QStringConverter: Debian's Qt encoder writes FC FC for an unmappable
// character and cannot be told to write a single '?'. Opening a converter is slow, so each
// thread keeps one and resets it per call.
class Converter {
public:
    Converter() {
        UErrorCode error = U_ZERO_ERROR;
        m_converter = ucnv_open("windows-31j", &error);
        if (U_FAILURE(error)) {
            qFatal("ICU converter windows-31j is unavailable: %s", u_errorName(error));
        }
        ucnv_setSubstChars(m_converter, "?", 1, &error);
        ucnv_setFromUCallBack(m_converter, substituteEveryCharacter, nullptr, nullptr, nullptr,
                              &error);
        ucnv_setToUCallBack(m_converter, replaceInvalidSequence, nullptr, nullptr, nullptr, &error);
        m_roundTrip = uset_openEmpty();
        ucnv_getUnicodeSet(m_converter, m_roundTrip, UCNV_ROUNDTRIP_SET, &error);
        if (U_FAILURE(error)) {
            qFatal("ICU converter windows-31j cannot be set up: %s", u_errorName(error));
        }
    }
    ~Converter() {
        uset_close(m_roundTrip);
        ucnv_close(m_converter);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // ICU maps private-use characters through its fallbacks even with fallbacks off (U+F86F to
    // 87 82, a different character), so everything without a round-trip mapping becomes '?' first,
    // or its Windows form. The replaced flag is only written on that rare branch.
    QString roundTripOnly(QStringView text, bool& replaced) const {
        QString mappable;
        mappable.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool pair =
                text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            const char32_t c =
                pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            if (uset_contains(m_roundTrip, static_cast<UChar32>(c))) {
                mappable.append(text.sliced(i, pair ? 2 : 1));
            } else if (const char16_t windows = windowsFormOf(c)) {
                mappable.append(QChar(windows));
            } else {
                mappable.append(u'?');
                replaced = true;
            }
            i += pair ? 1 : 0;
        }
        return mappable;
    }

    // Converts text into target, which must hold at least twice as many bytes as text has
    // UTF-16 units (a unit never needs more than two bytes); returns the bytes written.
    qsizetype encode(QStringView text, char* target, qsizetype capacity) {
        ucnv_resetFromUnicode(m_converter);
        const auto* source = reinterpret_cast<const UChar*>(text.utf16());
        char* out = target;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_fromUnicode(m_converter, &out, target + capacity, &source, source + text.size(),
                         nullptr, true, &error);
        Q_ASSERT(U_SUCCESS(error));
        return out - target;
    }

    // Counts without keeping the bytes, a chunk at a time.
    qsizetype length(QStringView text) {
        ucnv_resetFromUnicode(m_converter);
        const auto* source = reinterpret_cast<const UChar*>(text.utf16());
        const UChar* const sourceEnd = source + text.size();
        char chunk[512];
        qsizetype total = 0;
        UErrorCode error = U_BUFFER_OVERFLOW_ERROR;
        while (error == U_BUFFER_OVERFLOW_ERROR) {
            error = U_ZERO_ERROR;
            char* out = chunk;
            ucnv_fromUnicode(m_converter, &out, chunk + sizeof chunk, &source, sourceEnd, nullptr,
                             true, &error);
            total += out - chunk;
        }
        return total;
    }

    // Each byte yields at most one UTF-16 unit, so target needs as many units as bytes has.
    qsizetype decode(QByteArrayView bytes, UChar* target) {
        ucnv_resetToUnicode(m_converter);
        const char* source = bytes.data();
        UChar* out = target;
        UErrorCode error = U_ZERO_ERROR;
        ucnv_toUnicode(m_converter, &out, target + bytes.size(), &source, source + bytes.size(),
                       nullptr, true, &error);
        Q_ASSERT(U_SUCCESS(error));
        return out - target;
    }

private:
    UConverter* m_converter = nullptr;
    USet* m_roundTrip = nullptr;
};

Converter& converter() {
    thread_local Converter instance;
    return instance;
}

ShiftJisResult encodeNonAscii(QStringView text) {
    ShiftJisResult result;
    const QString mappable = converter().roundTripOnly(text, result.replaced);
    result.bytes = QByteArray(mappable.size() * 2, Qt::Uninitialized);
    result.bytes.truncate(converter().encode(mappable, result.bytes.data(), result.bytes.size()));
    for (char& b : result.bytes) {
        b = unswapControl(b);
    }
    return result;
}

}  // namespace

QByteArray toShiftJis(QStringView text) {
    if (isAscii(text)) {
        return text.toLatin1();
    }
    return encodeNonAscii(text).bytes;
}

ShiftJisResult toShiftJisReportingLoss(QStringView text) {
    if (isAscii(text)) {
        return {text.toLatin1(), false};
    }
    return encodeNonAscii(text);
}

QString fromShiftJis(QByteArrayView bytes) {
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes);
    }
    QString text(bytes.size(), Qt::Uninitialized);
    text.truncate(converter().decode(bytes, reinterpret_cast<UChar*>(text.data())));
    for (QChar& c : text) {
        c = QChar(unswapControl(char16_t(c.unicode())));
    }
    return text;
}

qsizetype shiftJisLength(QStringView text) {
    qsizetype ascii = 0;
    while (ascii < text.size() && text[ascii].unicode() < 0x80) {
        ++ascii;
    }
    if (ascii == text.size()) {
        return ascii;
    }
    bool replaced = false;
    return ascii + converter().length(converter().roundTripOnly(text.sliced(ascii), replaced));
}

bool isShiftJisLeadByte(char byte) {
    const auto b = static_cast<unsigned char>(byte);
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

}  // namespace voxen

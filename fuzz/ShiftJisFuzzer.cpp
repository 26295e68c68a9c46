// The code page 932 conversion against ICU's windows-31j table, read here without the wrapper.
#include "common/ShiftJis.h"
#include "fuzz/FuzzCheck.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// How many byte sequences decode to each BMP character: 0 unencodable, 1 one-to-one, 2 or more
// when Microsoft's table has duplicates (NEC row 13, NEC-selected and IBM extensions), whose
// encoding is whichever one Windows prefers.
struct Table {
    std::array<uint8_t, 0x10000> codes{};

    Table() {
        UErrorCode error = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-31j", &error);
        FUZZ_CHECK(U_SUCCESS(error));
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
        FUZZ_CHECK(U_SUCCESS(error));
        for (int single = 0; single < 0x100; ++single) {
            add(converter, {static_cast<char>(single)}, 1);
        }
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                add(converter, {static_cast<char>(lead), static_cast<char>(trail)}, 2);
            }
        }
        ucnv_close(converter);
    }

    void add(UConverter* converter, std::array<char, 2> bytes, int32_t size) {
        UChar out[4];
        UErrorCode error = U_ZERO_ERROR;
        ucnv_reset(converter);
        const int32_t units = ucnv_toUChars(converter, out, 4, bytes.data(), size, &error);
        if (U_SUCCESS(error) && units == 1 && out[0] != 0xFFFD) {
            codes[out[0]] = static_cast<uint8_t>(codes[out[0]] < 2 ? codes[out[0]] + 1 : 2);
        }
    }

    bool encodable(char16_t c) const { return codes[c] != 0; }
    bool ambiguous(char16_t c) const { return codes[c] > 1; }
};

const Table& table() {
    static const Table instance;
    return instance;
}

// The JIS forms Linux input methods type, each sent as the code page 932 character Windows reads
// back from its bytes.
char16_t windowsFormOf(char16_t c) {
    constexpr std::array<std::array<char16_t, 2>, 7> forms = {{
        {u'\u301C', u'\uFF5E'},
        {u'\u2016', u'\u2225'},
        {u'\u2212', u'\uFF0D'},
        {u'\u2014', u'\u2015'},
        {u'\u00A2', u'\uFFE0'},
        {u'\u00A3', u'\uFFE1'},
        {u'\u00AC', u'\uFFE2'},
    }};
    for (const auto& [jis, windows] : forms) {
        if (c == jis) {
            return windows;
        }
    }
    return 0;
}

QByteArray asciiPrefix(const QByteArray& bytes) {
    qsizetype n = 0;
    while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) {
        ++n;
    }
    return bytes.first(n);
}

bool isTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

void checkDecoding(const QByteArray& bytes) {
    const QString text = voxen::fromShiftJis(bytes);
    FUZZ_CHECK(text.size() <= bytes.size());
    bool replaced = false;
    bool ambiguous = false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        replaced = replaced || u == 0xFFFD;
        // Only characters of the table or the replacement come out, so never a surrogate.
        FUZZ_CHECK(u == 0xFFFD || table().encodable(u));
        ambiguous = ambiguous || table().ambiguous(u);
    }
    // Bytes before the first non-ASCII byte are characters of their own and map to themselves.
    FUZZ_CHECK(text.startsWith(QString::fromLatin1(asciiPrefix(bytes))));
    if (replaced) {
        return;
    }
    const voxen::ShiftJisResult again = voxen::toShiftJisReportingLoss(text);
    FUZZ_CHECK(!again.replaced);
    FUZZ_CHECK(voxen::fromShiftJis(again.bytes) == text);
    if (!ambiguous) {
        FUZZ_CHECK(again.bytes == bytes);
    }
}

void checkEncoding(const uint8_t* data, size_t size) {
    QString text;
    for (size_t i = 0; i + 1 < size; i += 2) {
        text.append(QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8)));
    }
    const QByteArray bytes = voxen::toShiftJis(text);
    FUZZ_CHECK(voxen::shiftJisLength(text) == bytes.size());
    const voxen::ShiftJisResult reported = voxen::toShiftJisReportingLoss(text);
    FUZZ_CHECK(reported.bytes == bytes);

    // Every lead byte has its trail byte, so a cut between characters is always possible.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (voxen::isShiftJisLeadByte(bytes[i])) {
            FUZZ_CHECK(i + 1 < bytes.size());
            FUZZ_CHECK(isTrailByte(static_cast<unsigned char>(bytes[i + 1])));
            ++i;
        }
    }

    // Each code point outside the table, a lone surrogate or a supplementary pair included,
    // comes back as one '?' and counts as lost; a JIS form as its Windows form; everything else
    // as itself.
    QString expected;
    bool lost = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            expected.append(u'?');
            lost = true;
            ++i;
        } else if (const char16_t windows = windowsFormOf(c.unicode())) {
            FUZZ_CHECK(!table().encodable(c.unicode()));
            expected.append(QChar(windows));
        } else if (c.isSurrogate() || !table().encodable(c.unicode())) {
            expected.append(u'?');
            lost = true;
        } else {
            expected.append(c);
        }
    }
    FUZZ_CHECK(reported.replaced == lost);
    FUZZ_CHECK(voxen::fromShiftJis(bytes) == expected);
    qsizetype ascii = 0;
    while (ascii < text.size() && text[ascii].unicode() < 0x80) {
        ++ascii;
    }
    FUZZ_CHECK(bytes.startsWith(text.first(ascii).toLatin1()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    table();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    checkDecoding(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    checkEncoding(data, size);
    return 0;
}

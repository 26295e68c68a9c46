#include "common/ShiftJis.h"

#include <gtest/gtest.h>

#include "tests/support/Printers.h"

namespace voxen {
namespace {

using test::bytes;

struct Mapping {
    const char* label;
    QString text;
    QByteArray encoded;
};

// Characters that exist in code page 932: both directions must agree with Microsoft's table.
const Mapping kMappings[] = {
    {"empty", QString(), QByteArray()},
    {"ascii punctuation", u"Hello, world! ~\\;"_qs, "Hello, world! ~\\;"},
    {"crlf", u"a\r\nb"_qs, "a\r\nb"},
    {"nul", QString(QChar(0)), QByteArray(1, '\0')},
    {"fullwidth tilde", u"\uFF5E"_qs, bytes({0x81, 0x60})},
    {"so, trail byte 5C", u"\u30BD"_qs, bytes({0x83, 0x5C})},
    {"hyou, trail byte 5C", u"\u8868"_qs, bytes({0x95, 0x5C})},
    {"halfwidth katakana a", u"\uFF71"_qs, bytes({0xB1})},
    {"hiragana a", u"\u3042"_qs, bytes({0x82, 0xA0})},
    {"nihongo", u"\u65E5\u672C\u8A9E"_qs, bytes({0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA})},
    {"mixed with ascii", u"a\u3042b\uFF71c"_qs, bytes({0x61, 0x82, 0xA0, 0x62, 0xB1, 0x63})},
    {"parallel to", u"\u2225"_qs, bytes({0x81, 0x61})},
    {"fullwidth minus", u"\uFF0D"_qs, bytes({0x81, 0x7C})},
    {"fullwidth not sign", u"\uFFE2"_qs, bytes({0x81, 0xCA})},
    {"section sign", u"\u00A7"_qs, bytes({0x81, 0x98})},
    {"nec circled one", u"\u2460"_qs, bytes({0x87, 0x40})},
    {"ibm small roman one", u"\u2170"_qs, bytes({0xFA, 0x40})},
    {"user defined area", u"\uE000"_qs, bytes({0xF0, 0x40})},
    // ICU's table swaps these three control bytes; in the middle of Japanese text they must
    // still come out as themselves.
    {"controls among kana", u"\u3042\x1A\x1C\x7F"_qs, bytes({0x82, 0xA0, 0x1A, 0x1C, 0x7F})},
};

TEST(ShiftJis, EncodesWithMicrosoftsTable) {
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.label);
        EXPECT_EQ(toShiftJis(m.text), m.encoded);
    }
}

TEST(ShiftJis, DecodesWithMicrosoftsTable) {
    for (const Mapping& m : kMappings) {
        SCOPED_TRACE(m.label);
        EXPECT_EQ(fromShiftJis(m.encoded), m.text);
    }
}

TEST(ShiftJis, AsciiIsUnchangedEitherWayAloneOrAmongJapanese) {
    QByteArray ascii;
    for (int b = 0; b < 0x80; ++b) {
        ascii.append(static_cast<char>(b));
    }
    const QString text = QString::fromLatin1(ascii);
    EXPECT_EQ(toShiftJis(text), ascii);
    EXPECT_EQ(fromShiftJis(ascii), text);

    const QByteArray kana = bytes({0x82, 0xA0});
    const QString kanaText = u"\u3042"_qs + text;
    EXPECT_EQ(toShiftJis(kanaText), kana + ascii);
    EXPECT_EQ(fromShiftJis(QByteArray(kana + ascii)), kanaText);
}

TEST(ShiftJis, JapaneseTextRoundTrips) {
    const QString text =
        u"\u4ECA\u65E5\u306F\u3001\uFF76\uFF80\uFF76\uFF85\u3068\u6F22\u5B57"
        u"\u30BD\u30D5\u30C8\u8868\u793A\uFF5E\u2460 [Settings];x=1\r\n"_qs;
    EXPECT_EQ(fromShiftJis(toShiftJis(text)), text);
}

TEST(ShiftJis, UnmappableCharacterBecomesOneQuestionMark) {
    const struct {
        const char* label;
        QString text;
        QByteArray encoded;
    } cases[] = {
        {"e acute", u"\u00E9"_qs, "?"},
        {"euro", u"\u20AC"_qs, "?"},
        {"hangul", u"\uAC00"_qs, "?"},
        {"emoji, one surrogate pair", u"\U0001F600"_qs, "?"},
        {"lone high surrogate", u"a\xD800z"_qs, "a?z"},
        {"lone low surrogate", u"a\xDC00z"_qs, "a?z"},
        {"high surrogate at the end", u"a\xD800"_qs, "a?"},
        // Only the round-trip table is used: these have fallbacks in ICU's table.
        {"yen sign", u"\u00A5"_qs, "?"},
        {"overline", u"\u203E"_qs, "?"},
        // Neighbours of the JIS forms that have a Windows form of their own.
        {"double low line", u"\u2017"_qs, "?"},
        {"en dash", u"\u2013"_qs, "?"},
        // ICU's own callback would drop these silently.
        {"soft hyphen", u"\u00AD"_qs, "?"},
        {"zero width joiner", u"\u200D"_qs, "?"},
        {"variation selector", u"\u2764\uFE0F"_qs, "??"},
        {"between kana", u"\u3042\u20AC\u3044"_qs, bytes({0x82, 0xA0, '?', 0x82, 0xA2})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(toShiftJis(c.text), c.encoded);
    }
}

// What Linux input methods type for keys whose character code page 932 holds under another code
// point; the receiver must see what a Windows user typing the same key would have sent.
TEST(ShiftJis, JisFormsEncodeAsTheirWindowsForms) {
    const struct {
        const char* label;
        QString text;
        QByteArray encoded;
        QString windowsForm;
    } cases[] = {
        {"wave dash", u"\u301C"_qs, bytes({0x81, 0x60}), u"\uFF5E"_qs},
        {"double vertical line", u"\u2016"_qs, bytes({0x81, 0x61}), u"\u2225"_qs},
        {"minus sign", u"\u2212"_qs, bytes({0x81, 0x7C}), u"\uFF0D"_qs},
        {"em dash", u"\u2014"_qs, bytes({0x81, 0x5C}), u"\u2015"_qs},
        {"cent sign", u"\u00A2"_qs, bytes({0x81, 0x91}), u"\uFFE0"_qs},
        {"pound sign", u"\u00A3"_qs, bytes({0x81, 0x92}), u"\uFFE1"_qs},
        {"not sign", u"\u00AC"_qs, bytes({0x81, 0xCA}), u"\uFFE2"_qs},
        {"among ascii and kana", u"a\u301C\u3042\u2212b"_qs,
         bytes({'a', 0x81, 0x60, 0x82, 0xA0, 0x81, 0x7C, 'b'}), u"a\uFF5E\u3042\uFF0Db"_qs},
        {"next to an unmappable character", u"\u20AC\u2014"_qs, bytes({'?', 0x81, 0x5C}),
         u"?\u2015"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(toShiftJis(c.text), c.encoded);
        EXPECT_EQ(toShiftJis(c.windowsForm), c.encoded);
        EXPECT_EQ(fromShiftJis(c.encoded), c.windowsForm);
        EXPECT_EQ(shiftJisLength(c.text), c.encoded.size());
    }
    EXPECT_EQ(toShiftJis(u"\u3088\u308D\u3057\u304F\u301C"),
              toShiftJis(u"\u3088\u308D\u3057\u304F\uFF5E"));
}

TEST(ShiftJis, ReportsWhetherACharacterBecameAQuestionMark) {
    const struct {
        const char* label;
        QString text;
        bool replaced;
    } cases[] = {
        {"empty", QString(), false},
        {"ascii question mark", u"why?"_qs, false},
        {"japanese with a real question mark", u"\u65E5\u672C?"_qs, false},
        {"fullwidth question mark", u"\uFF1F"_qs, false},
        {"jis forms", u"\u3088\u301C\u2016\u2212\u2014\u00A2\u00A3\u00AC"_qs, false},
        {"user defined area", u"\uE000"_qs, false},
        {"emoji", u"ok \U0001F600"_qs, true},
        {"lone high surrogate", u"\u3042\xD800"_qs, true},
        {"lone low surrogate", u"\u3042\xDC00z"_qs, true},
        {"kanji outside code page 932", u"\u9DD7\u5916"_qs, true},
        {"euro after kana", u"\u3042\u20AC"_qs, true},
        {"soft hyphen", u"a\u00ADb"_qs, true},
        {"unmappable before a real question mark", u"\u00E9?"_qs, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ShiftJisResult result = toShiftJisReportingLoss(c.text);
        EXPECT_EQ(result.replaced, c.replaced);
        EXPECT_EQ(result.bytes, toShiftJis(c.text));
    }
}

TEST(ShiftJis, InvalidBytesDecodeToReplacementCharacters) {
    const struct {
        const char* label;
        QByteArray encoded;
        QString text;
    } cases[] = {
        {"lone lead byte", bytes({0x82}), u"\uFFFD"_qs},
        {"lead byte at the end", bytes({0x41, 0x82}), u"A\uFFFD"_qs},
        {"last lead byte after a character", bytes({0x82, 0xA0, 0x82}), u"\u3042\uFFFD"_qs},
        {"lead byte E0 at the end", bytes({0xE0}), u"\uFFFD"_qs},
        {"space after lead is kept", bytes({0x81, 0x20, 0x41}), u"\uFFFD A"_qs},
        {"line feed after lead is kept", bytes({0x81, 0x0A}), u"\uFFFD\n"_qs},
        {"delete after lead is kept", bytes({0x81, 0x7F}), u"\uFFFD\x7F"_qs},
        {"invalid trail FD", bytes({0x81, 0xFD}), u"\uFFFD\uFFFD"_qs},
        {"unassigned pair is one character", bytes({0x85, 0x40, 0x41}), u"\uFFFDA"_qs},
        {"byte 80", bytes({0x80}), u"\uFFFD"_qs},
        {"byte A0", bytes({0xA0}), u"\uFFFD"_qs},
        {"byte FD", bytes({0xFD}), u"\uFFFD"_qs},
        {"byte FE", bytes({0xFE}), u"\uFFFD"_qs},
        {"byte FF", bytes({0xFF}), u"\uFFFD"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(fromShiftJis(c.encoded), c.text);
    }
}

TEST(ShiftJis, LengthCountsEncodedBytes) {
    const struct {
        const char* label;
        QString text;
        qsizetype length;
    } cases[] = {
        {"empty", QString(), 0},
        {"ascii", u"Port=1103\r\n"_qs, 11},
        {"hiragana", u"\u3042\u3044\u3046"_qs, 6},
        {"halfwidth katakana", u"\uFF71\uFF72\uFF73"_qs, 3},
        {"ascii then japanese", u"ab\u3042\uFF71"_qs, 5},
        {"unmappable", u"\u20AC\u00E9"_qs, 2},
        {"surrogate pair", u"\U0001F600"_qs, 1},
        {"lone surrogate", u"a\xD800"_qs, 2},
        {"soft hyphen", u"\u00AD"_qs, 1},
        {"jis forms", u"\u301C\u2016\u2212\u2014\u00A2\u00A3\u00AC"_qs, 14},
        {"longer than one chunk", u"x"_qs + QString(700, QChar(0x3042)), 1401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(shiftJisLength(c.text), c.length);
        EXPECT_EQ(toShiftJis(c.text).size(), c.length);
    }
}

TEST(ShiftJis, LeadBytes) {
    const struct {
        int byte;
        bool lead;
    } cases[] = {
        {0x00, false}, {0x40, false}, {0x5C, false}, {0x7F, false}, {0x80, false},
        {0x81, true},  {0x9F, true},  {0xA0, false}, {0xB1, false}, {0xDF, false},
        {0xE0, true},  {0xF0, true},  {0xFC, true},  {0xFD, false}, {0xFF, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(isShiftJisLeadByte(static_cast<char>(c.byte)), c.lead);
    }
}

TEST(ShiftJis, LeadBytesAgreeWithTheConverter) {
    // A lead byte swallows the valid trail byte 40 into one character; any other byte leaves it.
    for (int b = 0; b < 0x100; ++b) {
        SCOPED_TRACE(b);
        const qsizetype characters = fromShiftJis(bytes({b, 0x40})).size();
        EXPECT_EQ(characters == 1, isShiftJisLeadByte(static_cast<char>(b)));
    }
}

}  // namespace
}  // namespace voxen

#include "common/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>
#include <optional>

#include <gtest/gtest.h>

#include "common/ShiftJis.h"
#include "platform/files/MemoryFileStore.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Printers.h"

namespace voxen {
namespace {

using test::bytes;
using testing::FileSizeLimit;

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString path(const QString& name = u"Vxs.ini"_qs) const { return m_dir.filePath(name); }

    void writeFile(const QByteArray& content, const QString& name = u"Vxs.ini"_qs) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray readFile(const QString& name = u"Vxs.ini"_qs) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QStringList entries() const {
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_dir;
};

// One hand-edited file holding every oddity a reader has to cope with.
const QByteArray kHandEdited =
    "Orphan=before any section\r\n"
    "; Voxen server settings\r\n"
    "\r\n"
    "[ Settings ]\r\n"
    "Port=1103\r\n"
    "  name  =  Alice Smith  \r\n"
    "Quoted=\"  x \"\r\n"
    "LeadingQuote=\"abc\r\n"
    "TrailingQuote=abc\"\r\n"
    "InnerQuotes=a \"b\" c\r\n"
    "QuotedPort=\"1103\"\r\n"
    "QuotedBlankPort=\" 42\"\r\n"
    "OnlyQuotes=\"\"\r\n"
    "Empty=\r\n"
    "Blank= \t \r\n"
    "Tabs=\tvalue\t\r\n"
    "Octal=0600abc\r\n"
    "Word=abc\r\n"
    "Negative=-5\r\n"
    "Spaced= 12 \r\n"
    "MinusOnly=-\r\n"
    "MinusWord=-x\r\n"
    "Max=2147483647\r\n"
    "Min=-2147483648\r\n"
    "JustOver=2147483648\r\n"
    "JustUnder=-2147483649\r\n"
    "Huge=99999999999999999999999\r\n"
    "HugeNegative=-99999999999999999999999\r\n"
    "Equals=a=b\r\n"
    ";Commented=1\r\n"
    "  ; Indented=1\r\n"
    "a line without an equals sign\r\n"
    "=no key\r\n"
    "[broken header\r\n"
    "Duplicate=first\r\n"
    "Duplicate=second\r\n"
    "Lf=only a line feed\n"
    "NoCr=\x82\xA0\r\n"
    "\x95\x5C=\x83\x5C\x94\x5C\r\n"  // 表=ソ能, trail bytes 5C
    "\r\n"
    "[Other Section]\r\n"
    "Port=2\r\n"
    "[\x83\xB0\x83\x9F]\r\n"  // ΣΑ
    "Key=greek\r\n"
    "[\x82\x72\x82\x64\x82\x73]\r\n"  // ＳＥＴ
    "Key=fullwidth\r\n"
    "[settings]\r\n"
    "Late=in a second section of the same name\r\n"
    "[Last]\r\n"
    "NoLineEnd=tail";

TEST_F(ProfileFileTest, ReadsTheWayWindowsDoes) {
    writeFile(kHandEdited);
    const ProfileFile profile(path());
    constexpr int kDefaultInt = 77;
    const QString kDefault = u"default"_qs;
    // A missing string means the key is missing: the defaults come back.
    const struct {
        QString section;
        QString key;
        std::optional<QString> string;
        int number;
    } cases[] = {
        {u"Settings"_qs, u"Port"_qs, u"1103"_qs, 1103},
        {u"SETTINGS"_qs, u"port"_qs, u"1103"_qs, 1103},
        {u"  settings "_qs, u" PORT "_qs, u"1103"_qs, 1103},
        {u"Settings"_qs, u"Name"_qs, u"Alice Smith"_qs, 0},
        {u"Settings"_qs, u"Quoted"_qs, u"  x "_qs, 0},
        {u"Settings"_qs, u"LeadingQuote"_qs, u"\"abc"_qs, 0},
        {u"Settings"_qs, u"TrailingQuote"_qs, u"abc\""_qs, 0},
        {u"Settings"_qs, u"InnerQuotes"_qs, u"a \"b\" c"_qs, 0},
        {u"Settings"_qs, u"QuotedPort"_qs, u"1103"_qs, 1103},
        {u"Settings"_qs, u"QuotedBlankPort"_qs, u" 42"_qs, 42},
        {u"Settings"_qs, u"OnlyQuotes"_qs, QString(), kDefaultInt},
        {u"Settings"_qs, u"Empty"_qs, QString(), kDefaultInt},
        {u"Settings"_qs, u"Blank"_qs, QString(), kDefaultInt},
        {u"Settings"_qs, u"Tabs"_qs, u"value"_qs, 0},
        {u"Settings"_qs, u"Octal"_qs, u"0600abc"_qs, 600},
        {u"Settings"_qs, u"Word"_qs, u"abc"_qs, 0},
        {u"Settings"_qs, u"Negative"_qs, u"-5"_qs, -5},
        {u"Settings"_qs, u"Spaced"_qs, u"12"_qs, 12},
        {u"Settings"_qs, u"MinusOnly"_qs, u"-"_qs, 0},
        {u"Settings"_qs, u"MinusWord"_qs, u"-x"_qs, 0},
        {u"Settings"_qs, u"Max"_qs, u"2147483647"_qs, INT_MAX},
        {u"Settings"_qs, u"Min"_qs, u"-2147483648"_qs, INT_MIN},
        {u"Settings"_qs, u"JustOver"_qs, u"2147483648"_qs, INT_MAX},
        {u"Settings"_qs, u"JustUnder"_qs, u"-2147483649"_qs, INT_MIN},
        {u"Settings"_qs, u"Huge"_qs, u"99999999999999999999999"_qs, INT_MAX},
        {u"Settings"_qs, u"HugeNegative"_qs, u"-99999999999999999999999"_qs, INT_MIN},
        {u"Settings"_qs, u"Equals"_qs, u"a=b"_qs, 0},
        {u"Settings"_qs, u"Duplicate"_qs, u"first"_qs, 0},
        {u"Settings"_qs, u"Lf"_qs, u"only a line feed"_qs, 0},
        {u"Settings"_qs, u"NoCr"_qs, u"\u3042"_qs, 0},
        {u"Settings"_qs, u"\u8868"_qs, u"\u30BD\u80FD"_qs, 0},
        {u"Other Section"_qs, u"port"_qs, u"2"_qs, 2},
        {u"\u03C3\u03B1"_qs, u"key"_qs, u"greek"_qs, 0},
        {u"\uFF53\uFF45\uFF54"_qs, u"key"_qs, u"fullwidth"_qs, 0},
        {u"Last"_qs, u"NoLineEnd"_qs, u"tail"_qs, 0},
        {u"Settings"_qs, u"Orphan"_qs, std::nullopt, kDefaultInt},
        {u"Settings"_qs, u"Commented"_qs, std::nullopt, kDefaultInt},
        {u"Settings"_qs, u";Commented"_qs, std::nullopt, kDefaultInt},
        {u"Settings"_qs, u"Indented"_qs, std::nullopt, kDefaultInt},
        {u"Settings"_qs, u"a line without an equals sign"_qs, std::nullopt, kDefaultInt},
        {u"Settings"_qs, u"Late"_qs, std::nullopt, kDefaultInt},
        {u"Settings"_qs, u"Missing"_qs, std::nullopt, kDefaultInt},
        {u"Missing"_qs, u"Port"_qs, std::nullopt, kDefaultInt},
        {u"broken header"_qs, u"Duplicate"_qs, std::nullopt, kDefaultInt},
        {QString(), u"Orphan"_qs, std::nullopt, kDefaultInt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString(u"[" + c.section + u"] " + c.key).toStdString());
        EXPECT_EQ(profile.readString(c.section, c.key, kDefault, 256), c.string.value_or(kDefault));
        EXPECT_EQ(profile.readInt(c.section, c.key, kDefaultInt), c.number);
    }
    EXPECT_EQ(readFile(), kHandEdited) << "reading must not touch the file";
}

TEST_F(ProfileFileTest, MissingOrUnreadableFileGivesDefaultsAndIsNotCreated) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"Directory.ini"_qs));
    writeFile("[Settings]\r\nPort=1103\r\n", u"regular"_qs);
    const QString cases[] = {
        path(u"Missing.ini"_qs),
        path(u"Directory.ini"_qs),
        path(u"regular/Vxs.ini"_qs),
    };
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        const ProfileFile profile(file);
        EXPECT_EQ(profile.readInt(u"Settings", u"Port", 5), 5);
        EXPECT_EQ(profile.readString(u"Settings", u"Port", u"dflt", 16), u"dflt"_qs);
    }
    EXPECT_EQ(entries(), QStringList({u"Directory.ini"_qs, u"regular"_qs}));
}

TEST_F(ProfileFileTest, EmptyAndGarbageFilesGiveDefaults) {
    const QByteArray cases[] = {
        QByteArray(),
        "\r\n\r\n",
        "Port=1103\r\n",  // no section
        bytes({0xFF, 0xFE, 0x00, 0x82, 0x0D, 0x0A, 0x5B, 0x82}),
        "[Settings\r\nPort=1103\r\n",
        QByteArray(1000, '['),
        QByteArray(1000, '='),
    };
    for (const QByteArray& content : cases) {
        SCOPED_TRACE(content.toHex().left(40).toStdString());
        writeFile(content);
        const ProfileFile profile(path());
        EXPECT_EQ(profile.readInt(u"Settings", u"Port", 9), 9);
        EXPECT_EQ(profile.readString(u"Settings", u"Port", u"dflt", 16), u"dflt"_qs);
    }
}

TEST_F(ProfileFileTest, AByteOrderMarkAtTheStartIsPassedOver) {
    const QByteArray kMark = "\xEF\xBB\xBF";
    const struct {
        const char* label;
        QByteArray content;
        std::optional<QString> port;  // nothing: the key is not found
    } cases[] = {
        {"before the first section", kMark + "[Settings]\r\nPort=2000\r\n", u"2000"_qs},
        {"before blanks and the header", kMark + "  [ settings ]\nPort=2000\n", u"2000"_qs},
        {"before a comment", kMark + "; saved as UTF-8\r\n[Settings]\r\nPort=2000\r\n", u"2000"_qs},
        {"before a key outside any section", kMark + "Port=1\r\n[Settings]\r\nPort=2000\r\n",
         u"2000"_qs},
        {"twice: only the first is a mark", kMark + kMark + "[Settings]\r\nPort=2000\r\n",
         std::nullopt},
        {"not at the start", "\r\n" + kMark + "[Settings]\r\nPort=2000\r\n", std::nullopt},
        {"only the mark", kMark, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(c.content);
        const ProfileFile profile(path());
        EXPECT_EQ(profile.readString(u"Settings", u"Port", u"dflt", 16),
                  c.port.value_or(u"dflt"_qs));
        EXPECT_EQ(profile.readInt(u"Settings", u"Port", 9), c.port ? c.port->toInt() : 9);
    }
}

TEST_F(ProfileFileTest, ReadStringKeepsAtMostBufferSizeMinusOneBytes) {
    const QByteArray a = bytes({0x82, 0xA0});  // あ
    const QString kana8 = u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F"_qs;
    const struct {
        const char* label;
        QByteArray stored;
        int bufferSize;
        QString expected;
    } cases[] = {
        {"longer ascii", "0123456789ABCDEFGHIJ", 16, u"0123456789ABCDE"_qs},
        {"exactly fifteen", "0123456789ABCDE", 16, u"0123456789ABCDE"_qs},
        {"fifteenth byte is a lead byte", "0123456789ABCD" + a, 16, u"0123456789ABCD"_qs},
        {"double-byte ends at fifteen", "0123456789ABC" + a, 16, u"0123456789ABC\u3042"_qs},
        {"all double-byte", toShiftJis(kana8), 16, kana8.first(7)},
        {"halfwidth katakana are one byte", QByteArray(20, '\xB1'), 16, QString(15, QChar(0xFF71))},
        {"trail byte 5C is not a boundary", bytes({0x95, 0x5C, 0x95, 0x5C}), 4, u"\u8868"_qs},
        {"quotes go before the cut", "\"  abcdef\"", 4, u"  a"_qs},
        {"two bytes leave one", a, 2, QString()},
        {"buffer of one", "abc", 1, QString()},
        {"buffer of zero", "abc", 0, QString()},
        {"negative buffer", "abc", -3, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile("[Settings]\r\nNick=" + c.stored + "\r\n");
        EXPECT_EQ(ProfileFile(path()).readString(u"Settings", u"Nick", u"dflt", c.bufferSize),
                  c.expected);
    }
}

TEST_F(ProfileFileTest, DefaultIsCutLikeAStoredValue) {
    const ProfileFile profile(path(u"Missing.ini"_qs));
    const QString kana8 = u"\u3042\u3044\u3046\u3048\u304A\u304B\u304D\u304F"_qs;
    const struct {
        const char* label;
        QString defaultValue;
        int bufferSize;
        QString expected;
    } cases[] = {
        {"short", u"Guest"_qs, 16, u"Guest"_qs},
        {"ascii", u"0123456789ABCDEFGHIJ"_qs, 16, u"0123456789ABCDE"_qs},
        {"double-byte", kana8, 16, kana8.first(7)},
        {"unmappable counts as its '?'", u"\u20AC\u20AC\u20AC"_qs, 3, u"\u20AC\u20AC"_qs},
        {"surrogate pair is never split", u"a\U0001F600b"_qs, 3, u"a\U0001F600"_qs},
        {"buffer of one", u"Guest"_qs, 1, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(profile.readString(u"Settings", u"Nick", c.defaultValue, c.bufferSize),
                  c.expected);
    }
}

struct WriteCase {
    const char* name;
    std::optional<QByteArray> before;  // nothing: the file does not exist
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileFileWriteTest : public ProfileFileTest,
                             public ::testing::WithParamInterface<WriteCase> {};

TEST_P(ProfileFileWriteTest, ChangesOnlyTheLineItMust) {
    const WriteCase& c = GetParam();
    if (c.before) {
        writeFile(*c.before);
    }
    const ProfileFile profile(path());
    ASSERT_TRUE(profile.writeString(c.section, c.key, c.value));
    EXPECT_EQ(readFile(), c.after);
    EXPECT_EQ(entries(), QStringList(u"Vxs.ini"_qs)) << "no temporary file may be left behind";
    EXPECT_EQ(profile.readString(c.section, c.key, u"dflt", 256), c.value.trimmed());
}

// clang-format off
const WriteCase kWrites[] = {
    {"MissingFileIsCreatedWithCrLf", std::nullopt, u"Settings"_qs, u"Port"_qs, u"1103"_qs,
     "[Settings]\r\nPort=1103\r\n"},
    {"EmptyFile", QByteArray(), u"Settings"_qs, u"Port"_qs, u"1103"_qs,
     "[Settings]\r\nPort=1103\r\n"},
    {"ReplacesInPlaceKeepingEverythingElse",
     "; comment\r\n[Settings]\r\nPort=1103\r\nName=Alice\r\n\r\n[Other]\r\nPort=1\r\n",
     u"Settings"_qs, u"Port"_qs, u"2000"_qs,
     "; comment\r\n[Settings]\r\nPort=2000\r\nName=Alice\r\n\r\n[Other]\r\nPort=1\r\n"},
    {"ReplacesInAnOddlySpacedLine",
     "[ settings ]\r\n  port = 1103  \r\nx=1\r\n", u"Settings"_qs, u"PORT"_qs, u"2000"_qs,
     "[ settings ]\r\n  port = 2000\r\nx=1\r\n"},
    {"ReplacesAQuotedValue", "[Settings]\r\nName=\"old\"\r\n", u"Settings"_qs, u"Name"_qs,
     u"new"_qs, "[Settings]\r\nName=new\r\n"},
    {"ReplacesAnEmptyValue", "[Settings]\r\nPort=\r\n", u"Settings"_qs, u"Port"_qs, u"5"_qs,
     "[Settings]\r\nPort=5\r\n"},
    {"ReplacesTheFirstKeyOfTheFirstSection",
     "[A]\r\nk=1\r\nk=2\r\n[a]\r\nk=3\r\n", u"A"_qs, u"K"_qs, u"9"_qs,
     "[A]\r\nk=9\r\nk=2\r\n[a]\r\nk=3\r\n"},
    {"ReplacesOnALineWithoutLineEnd", "[A]\r\nk=1", u"A"_qs, u"k"_qs, u"22"_qs,
     "[A]\r\nk=22"},
    {"NewKeyGoesAfterTheSectionsLastKey",
     "[A]\r\nx=1\r\n; note\r\ny=2\r\n\r\n[B]\r\nz=3\r\n", u"A"_qs, u"New"_qs, u"v"_qs,
     "[A]\r\nx=1\r\n; note\r\ny=2\r\nNew=v\r\n\r\n[B]\r\nz=3\r\n"},
    {"NewKeyInASectionWithoutKeys", "[A]\r\n\r\n[B]\r\nz=3\r\n", u"A"_qs, u"k"_qs, u"v"_qs,
     "[A]\r\nk=v\r\n\r\n[B]\r\nz=3\r\n"},
    {"NewKeyAfterALastLineWithoutLineEnd", "[A]\r\nx=1", u"A"_qs, u"k"_qs, u"v"_qs,
     "[A]\r\nx=1\r\nk=v\r\n"},
    {"NewKeyAfterAHeaderWithoutLineEnd", "[A]", u"A"_qs, u"k"_qs, u"v"_qs, "[A]\r\nk=v\r\n"},
    {"NewKeyIgnoresKeysBeforeAnySection", "k=1\r\n[A]\r\n", u"A"_qs, u"k"_qs, u"2"_qs,
     "k=1\r\n[A]\r\nk=2\r\n"},
    {"NewKeyIgnoresACommentedOutKey", "[A]\r\n;k=1\r\n", u"A"_qs, u"k"_qs, u"2"_qs,
     "[A]\r\nk=2\r\n;k=1\r\n"},
    {"NewSectionGoesAtTheEnd", "; top\r\n[A]\r\nx=1\r\n\r\n", u"B"_qs, u"k"_qs, u"v"_qs,
     "; top\r\n[A]\r\nx=1\r\n\r\n[B]\r\nk=v\r\n"},
    {"NewSectionAfterALastLineWithoutLineEnd", "[A]\r\nx=1", u"B"_qs, u"k"_qs, u"v"_qs,
     "[A]\r\nx=1\r\n[B]\r\nk=v\r\n"},
    {"NewSectionNamesAreTrimmed", "[A]\r\n", u" B "_qs, u" k "_qs, u"v"_qs,
     "[A]\r\n[B]\r\nk=v\r\n"},
    {"LineFeedFileKeepsLineFeeds", "[A]\nx=1\n", u"A"_qs, u"y"_qs, u"2"_qs,
     "[A]\nx=1\ny=2\n"},
    {"LineFeedFileGetsALineFeedSection", "[A]\nx=1", u"B"_qs, u"y"_qs, u"2"_qs,
     "[A]\nx=1\n[B]\ny=2\n"},
    {"MixedLineEndsAreKept", "[A]\r\nx=1\ny=2\r\n", u"A"_qs, u"x"_qs, u"5"_qs,
     "[A]\r\nx=5\ny=2\r\n"},
    {"ShiftJisNamesAndValues",
     "[\x90\xDD\x92\xE8]\r\n\x96\xBC\x91\x4F=\x95\x5C\r\n",  // [設定] 名前=表
     u"\u8A2D\u5B9A"_qs, u"\u540D\u524D"_qs, u"\u30BD\u80FD"_qs,
     "[\x90\xDD\x92\xE8]\r\n\x96\xBC\x91\x4F=\x83\x5C\x94\x5C\r\n"},
    {"InvalidBytesElsewhereAreKept",
     "[A]\r\n\xFF\xFE\x82\r\nk=1\r\n\x81\r\n", u"A"_qs, u"k"_qs, u"2"_qs,
     "[A]\r\n\xFF\xFE\x82\r\nk=2\r\n\x81\r\n"},
    {"ValueIsWrittenAsGiven", QByteArray(), u"A"_qs, u"k"_qs, u"  spaced  "_qs,
     "[A]\r\nk=  spaced  \r\n"},
    {"EmptyValue", "[A]\r\nk=1\r\n", u"A"_qs, u"k"_qs, QString(), "[A]\r\nk=\r\n"},
    {"ByteOrderMarkIsKeptWhenAValueIsReplaced", "\xEF\xBB\xBF[A]\r\nk=1\r\n", u"A"_qs,
     u"k"_qs, u"2"_qs, "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
    {"ByteOrderMarkIsKeptWhenAKeyJoinsTheFirstSection", "\xEF\xBB\xBF[A]\r\nk=1\r\n",
     u"A"_qs, u"j"_qs, u"2"_qs, "\xEF\xBB\xBF[A]\r\nk=1\r\nj=2\r\n"},
    {"ByteOrderMarkAloneIsAnEmptyFile", "\xEF\xBB\xBF", u"A"_qs, u"k"_qs, u"1"_qs,
     "\xEF\xBB\xBF[A]\r\nk=1\r\n"},
    {"ByteOrderMarkIsKeptWhenASectionIsAdded", "\xEF\xBB\xBF[A]\r\nk=1\r\n", u"B"_qs,
     u"k"_qs, u"2"_qs, "\xEF\xBB\xBF[A]\r\nk=1\r\n[B]\r\nk=2\r\n"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, ProfileFileWriteTest, ::testing::ValuesIn(kWrites),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProfileFileTest, UnmappableCharactersAreWrittenAsQuestionMarks) {
    ASSERT_TRUE(ProfileFile(path()).writeString(u"A", u"k", u"\u20AC\u3042"));
    EXPECT_EQ(readFile(), QByteArray("[A]\r\nk=?\x82\xA0\r\n"));
}

TEST_F(ProfileFileTest, WritesThatCouldNotBeReadBackAreRefused) {
    const QByteArray before = "[A]\r\nk=1\r\n";
    const struct {
        const char* label;
        QString section;
        QString key;
        QString value;
    } cases[] = {
        {"carriage return in value", u"A"_qs, u"k"_qs, u"1\r2"_qs},
        {"line feed in value", u"A"_qs, u"k"_qs, u"1\n2"_qs},
        {"line end in value", u"A"_qs, u"k"_qs, u"\r\n"_qs},
        {"line feed in key", u"A"_qs, u"k\nx"_qs, u"1"_qs},
        {"line feed in section", u"A\nB"_qs, u"k"_qs, u"1"_qs},
        {"empty key", u"A"_qs, QString(), u"1"_qs},
        {"blank key", u"A"_qs, u" \t"_qs, u"1"_qs},
        {"equals sign in key", u"A"_qs, u"a=b"_qs, u"1"_qs},
        {"key that reads as a comment", u"A"_qs, u";k"_qs, u"1"_qs},
        {"key that reads as a header", u"A"_qs, u"[k"_qs, u"1"_qs},
        {"empty section", QString(), u"k"_qs, u"1"_qs},
        {"bracket in section", u"A]B"_qs, u"k"_qs, u"1"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeFile(before);
        EXPECT_FALSE(ProfileFile(path()).writeString(c.section, c.key, c.value));
        EXPECT_EQ(readFile(), before);
        EXPECT_FALSE(ProfileFile(path(u"New.ini"_qs)).writeString(c.section, c.key, c.value));
        EXPECT_FALSE(QFile::exists(path(u"New.ini"_qs)));
    }
}

TEST_F(ProfileFileTest, WriteToAPathThatCannotBeAFileFails) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"Directory.ini"_qs));
    const QByteArray regular = "[A]\r\nk=1\r\n";
    writeFile(regular, u"regular"_qs);
    const QString cases[] = {
        path(u"Directory.ini"_qs),
        path(u"regular/Vxs.ini"_qs),
        path(u"missing/Vxs.ini"_qs),
    };
    for (const QString& file : cases) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_FALSE(ProfileFile(file).writeString(u"A", u"k", u"2"));
    }
    EXPECT_EQ(entries(), QStringList({u"Directory.ini"_qs, u"regular"_qs}));
    EXPECT_EQ(readFile(u"regular"_qs), regular);
    EXPECT_TRUE(QDir(path(u"Directory.ini"_qs)).isEmpty());
}

TEST_F(ProfileFileTest, FailedWriteLeavesTheOldFileIntact) {
    const QByteArray before = "; keep me\r\n[Settings]\r\nPort=1103\r\nName=Alice\r\n";
    writeFile(before);
    bool written = true;
    {
        FileSizeLimit limit(before.size() + 8);
        ASSERT_TRUE(limit.ok());
        written = ProfileFile(path()).writeString(u"Settings", u"Name", QString(100, u'x'));
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(readFile(), before);
    EXPECT_EQ(entries(), QStringList(u"Vxs.ini"_qs)) << "the temporary file must be removed";
}

TEST_F(ProfileFileTest, WrittenKeysReadBack) {
    const ProfileFile profile(path());
    const struct {
        QString section;
        QString key;
        QString value;
    } writes[] = {
        {u"Settings"_qs, u"Port"_qs, u"1103"_qs},
        {u"Settings"_qs, u"Name"_qs, u"\u5C71\u7530 \uFF80\uFF9B\uFF73"_qs},
        {u"\u8A2D\u5B9A"_qs, u"\u8868\u793A"_qs, u"\u30BD\u30D5\u30C8"_qs},
        {u"Settings"_qs, u"Port"_qs, u"1104"_qs},
        {u"Other"_qs, u"Port"_qs, u"7"_qs},
    };
    for (const auto& w : writes) {
        ASSERT_TRUE(profile.writeString(w.section, w.key, w.value));
    }
    EXPECT_EQ(profile.readInt(u"Settings", u"Port", 0), 1104);
    EXPECT_EQ(profile.readInt(u"Other", u"Port", 0), 7);
    EXPECT_EQ(profile.readString(u"Settings", u"Name", u"", 256), writes[1].value);
    EXPECT_EQ(profile.readString(u"\u8A2D\u5B9A", u"\u8868\u793A", u"", 256), writes[2].value);
    EXPECT_EQ(readFile(), "[Settings]\r\nPort=1104\r\nName=" + toShiftJis(writes[1].value) +
                              "\r\n[" + toShiftJis(writes[2].section) + "]\r\n" +
                              toShiftJis(writes[2].key) + '=' + toShiftJis(writes[2].value) +
                              "\r\n[Other]\r\nPort=7\r\n");
}

// The memory store, counting the reads and withholding its stamps when told to.
class CountingStore final : public FileStore {
public:
    Contents read(const QString& path) const override {
        ++reads;
        return m_files.read(path);
    }
    std::optional<Stamp> stamp(const QString& path) const override {
        return vouches ? m_files.stamp(path) : std::nullopt;
    }
    bool replace(const QString& path, QByteArrayView bytes) override {
        return m_files.replace(path, bytes);
    }
    std::unique_ptr<AppendFile> openAppend(const QString& path) override {
        return m_files.openAppend(path);
    }

    mutable int reads = 0;
    bool vouches = true;

private:
    MemoryFileStore m_files;
};

TEST_F(ProfileFileTest, TheFileIsReadAgainOnlyWhenItsStampMoved) {
    CountingStore files;
    ASSERT_TRUE(files.replace(path(), "[Settings]\r\nMaxLines=5\r\n"));
    const ProfileFile profile(path(), files);
    const ProfileFile copy = profile;
    EXPECT_EQ(profile.readInt(u"Settings", u"MaxLines", 0), 5);
    EXPECT_EQ(copy.readString(u"Settings", u"MaxLines", u"", 16), u"5");
    EXPECT_EQ(files.reads, 1) << "an unchanged file is read once, whichever copy asks";

    ASSERT_TRUE(files.replace(path(), "[Settings]\r\nMaxLines=6\r\n"));
    EXPECT_EQ(copy.readInt(u"Settings", u"MaxLines", 0), 6) << "another program's change";
    ASSERT_TRUE(profile.writeString(u"Settings", u"MaxLines", u"7"));
    EXPECT_EQ(copy.readInt(u"Settings", u"MaxLines", 0), 7) << "a copy's own write";
    EXPECT_EQ(files.reads, 3);

    files.vouches = false;
    EXPECT_EQ(profile.readInt(u"Settings", u"MaxLines", 0), 7);
    EXPECT_EQ(profile.readInt(u"Settings", u"MaxLines", 0), 7);
    EXPECT_EQ(files.reads, 5) << "without a stamp every call reads";
}

TEST_F(ProfileFileTest, ReadsAndWritesThroughTheStoreItIsGiven) {
    MemoryFileStore files;
    ASSERT_TRUE(files.replace(path(), "[Settings]\r\nPort=1103\r\n"));
    const ProfileFile profile(path(), files);
    EXPECT_EQ(profile.readInt(u"Settings", u"Port", 0), 1103);
    ASSERT_TRUE(profile.writeString(u"Settings", u"HandleName", u"Taro"));
    EXPECT_EQ(files.read(path()).bytes, "[Settings]\r\nPort=1103\r\nHandleName=Taro\r\n");
    EXPECT_EQ(profile.readString(u"Settings", u"HandleName", u"", 16), u"Taro");
    EXPECT_TRUE(entries().isEmpty());
}

}  // namespace
}  // namespace voxen

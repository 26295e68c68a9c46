// Lines drawn through the real Qt view: colours, underlines, hidden times, the link table
// in the view's own numbering and the conversation log.
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/richtext/QtRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace voxen {

void PrintTo(const TextRun& run, std::ostream* out) {
    *out << "{\"" << run.text.toStdString() << "\", " << std::hex << run.colour << std::dec
         << (run.underline ? ", underlined}" : "}");
}

void PrintTo(const LinkEntry& entry, std::ostream* out) {
    *out << "{start " << entry.start << ", length " << entry.length << "}";
}

namespace {

using testing::distinctColours;
using testing::fileLines;
using testing::linkEntries;

const ColourScheme kColours = distinctColours();

enum Kind { Text, System, Time, Private, Start, Link };

TextRun run(Kind kind, const char16_t* text) {
    const BgrColour colours[] = {kColours.text,        kColours.system, kColours.time,
                                 kColours.privateLine, kColours.start,  kColours.link};
    return {QString::fromUtf16(text), colours[kind], kind == Link};
}

// A link as found in the line: its position from 0 and its characters.
struct LineLink {
    qint64 position;
    QString url;
};

struct LineCase {
    const char* name;
    ConversationLine line;
    bool hideTime;
    std::vector<TextRun> runs;
    std::vector<LineLink> links;
    std::optional<QString> logged;
};

void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.name;
}

class ConversationFixture {
protected:
    ConversationFixture()
        : m_view(&m_parent),
          m_clock(QDateTime(QDate(2026, 12, 24), QTime(10, 16))),
          m_log(m_clock, m_directory.path()),
          m_conversation(m_view, m_log, kColours) {
        m_conversation.clear();
    }

    QStringList logged() const { return fileLines(m_directory.filePath(u"2026.12.24.txt"_qs)); }

    QWidget m_parent;
    QtRichTextView m_view;
    QTemporaryDir m_directory;
    FakeClock m_clock;
    DailyLog m_log;
    Conversation m_conversation;
};

class ShowLine : public ConversationFixture, public ::testing::TestWithParam<LineCase> {};

TEST_P(ShowLine, DrawsRecordsAndLogsTheLine) {
    const LineCase& c = GetParam();
    m_conversation.setHideTime(c.hideTime);
    const qint64 lineStart = m_view.length();
    m_conversation.showLine(c.line);

    EXPECT_EQ(m_view.paragraphRuns(1), c.runs);
    EXPECT_EQ(m_view.paragraphCount(), 3) << "one body, one line";
    std::vector<LinkEntry> expected;
    for (const LineLink& link : c.links) {
        const qint64 start = lineStart + link.position;
        expected.push_back({start, link.url.size()});
        EXPECT_EQ(m_view.text().mid(start, link.url.size()), link.url);
    }
    EXPECT_EQ(linkEntries(m_conversation.links()), expected);
    EXPECT_EQ(logged(), c.logged ? QStringList{*c.logged} : QStringList{});
}

const LineCase kLineCases[] = {
    {"ClientNotice",
     {LineKind::Notice, u"*** 接続エラー ***"_qs},
     false,
     {run(System, u"*** 接続エラー ***")},
     {},
     std::nullopt},
    {"ClientNoticeKeepsItsAddressesPlain",
     {LineKind::Notice, u"see http://a"_qs},
     false,
     {run(System, u"see http://a")},
     {},
     std::nullopt},
    {"Banner", {LineKind::Banner, u"/////"_qs}, false, {run(Start, u"/////")}, {}, std::nullopt},
    {"ServerNotice",
     {LineKind::ServerNotice, u"10:16 *** ソケット2に割り当てました ***"_qs},
     false,
     {run(Time, u"10:16"), run(System, u" *** ソケット2に割り当てました ***")},
     {},
     u"10:16 *** ソケット2に割り当てました ***"_qs},
    {"ServerNoticeTimeHidden",
     {LineKind::ServerNotice, u"10:16 *** ソケット2に割り当てました ***"_qs},
     true,
     {run(System, u"*** ソケット2に割り当てました ***")},
     {},
     u"10:16 *** ソケット2に割り当てました ***"_qs},
    {"ServerNoticeKeepsItsAddressesPlain",
     {LineKind::ServerNotice, u"10:16 http://a"_qs},
     false,
     {run(Time, u"10:16"), run(System, u" http://a")},
     {},
     u"10:16 http://a"_qs},
    {"PublicLine",
     {LineKind::Public, u"10:17     Taro > Hello"_qs},
     false,
     {run(Time, u"10:17"), run(Text, u"     Taro > Hello")},
     {},
     u"10:17     Taro > Hello"_qs},
    {"PublicLineTimeHidden",
     {LineKind::Public, u"10:17     Taro > Hello"_qs},
     true,
     {run(Text, u"Taro > Hello")},
     {},
     u"10:17     Taro > Hello"_qs},
    {"PrivateLine",
     {LineKind::Private, u"10:18   Hanako >>> Hi >>> Taro"_qs},
     false,
     {run(Time, u"10:18"), run(Private, u"   Hanako >>> Hi >>> Taro")},
     {},
     u"10:18   Hanako >>> Hi >>> Taro"_qs},
    {"PrivateLineTimeHidden",
     {LineKind::Private, u"10:18   Hanako >>> Hi >>> Taro"_qs},
     true,
     {run(Private, u"Hanako >>> Hi >>> Taro")},
     {},
     u"10:18   Hanako >>> Hi >>> Taro"_qs},
    {"PrivateLineWithLink",
     {LineKind::Private, u"10:18   Hanako >>> ftp://f >>> Taro"_qs},
     false,
     {run(Time, u"10:18"), run(Private, u"   Hanako >>> "), run(Link, u"ftp://f"),
      run(Private, u" >>> Taro")},
     {{19, u"ftp://f"_qs}},
     u"10:18   Hanako >>> ftp://f >>> Taro"_qs},
    {"LinkBeforeASpace",
     {LineKind::Public, u"10:19     Taro > see http://a/b c"_qs},
     false,
     {run(Time, u"10:19"), run(Text, u"     Taro > see "), run(Link, u"http://a/b"),
      run(Text, u" c")},
     {{21, u"http://a/b"_qs}},
     u"10:19     Taro > see http://a/b c"_qs},
    {"LinkTimeHidden",
     {LineKind::Public, u"10:19     Taro > see http://a/b c"_qs},
     true,
     {run(Text, u"Taro > see "), run(Link, u"http://a/b"), run(Text, u" c")},
     {{11, u"http://a/b"_qs}},
     u"10:19     Taro > see http://a/b c"_qs},
    {"LinkAtTheEndBeforeADoubleByteCharacter",
     {LineKind::Public, u"10:20     Taro > news://srv/xです"_qs},
     false,
     {run(Time, u"10:20"), run(Text, u"     Taro > "), run(Link, u"news://srv/x"),
      run(Text, u"です")},
     {{17, u"news://srv/x"_qs}},
     u"10:20     Taro > news://srv/xです"_qs},
    {"LinkInsideALink",
     {LineKind::Public, u"10:21     Taro > http://a/http://b"_qs},
     false,
     {run(Time, u"10:21"), run(Text, u"     Taro > "), run(Link, u"http://a/http://b")},
     {{17, u"http://a/http://b"_qs}, {26, u"http://b"_qs}},
     u"10:21     Taro > http://a/http://b"_qs},
    {"SnewsLeavesTheSPlain",
     {LineKind::Public, u"10:22     Taro > snews://h"_qs},
     false,
     {run(Time, u"10:22"), run(Text, u"     Taro > s"), run(Link, u"news://h")},
     {{18, u"news://h"_qs}},
     u"10:22     Taro > snews://h"_qs},
    // Time colouring and strip-time clip to a short line.
    {"ShortLine", {LineKind::Public, u"ab"_qs}, false, {run(Time, u"ab")}, {}, u"ab"_qs},
    {"ShortLineTimeHidden",
     {LineKind::Public, u"ab  c"_qs},
     true,
     {run(Text, u"ab  c")},
     {},
     u"ab  c"_qs},
    {"ShortNotice", {LineKind::ServerNotice, u"1:2"_qs}, false, {run(Time, u"1:2")}, {}, u"1:2"_qs},
    {"EmptyBody", {LineKind::Public, u""_qs}, false, {}, {}, u""_qs},
    {"LineBreaksBecomeSpaces",
     {LineKind::Public, u"10:23     Taro > a\r\nb\rc"_qs},
     false,
     {run(Time, u"10:23"), run(Text, u"     Taro > a  b c")},
     {},
     u"10:23     Taro > a  b c"_qs},
    // Raw escapes would reach a terminal showing the log; a NUL would cut the view's text.
    {"ControlsBecomeQuestionMarks",
     {LineKind::Public, u"10:24 \x1b[2JTa > a\0b\x07\x08\x7f\tc\x01\x1f"_qs},
     false,
     {run(Time, u"10:24"), run(Text, u" ?[2JTa > a?b???\tc??")},
     {},
     u"10:24 ?[2JTa > a?b???\tc??"_qs},
    {"ControlsInAPrivateLine",
     {LineKind::Private,
      u"10:25 \x1b]0;x\x07"
      u"B >>> \x1b[1m >>> Taro"_qs},
     false,
     {run(Time, u"10:25"), run(Private, u" ?]0;x?B >>> ?[1m >>> Taro")},
     {},
     u"10:25 ?]0;x?B >>> ?[1m >>> Taro"_qs},
};

INSTANTIATE_TEST_SUITE_P(Cases, ShowLine, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& param) {
                             return std::string(param.param.name);
                         });

class ConversationTest : public ConversationFixture, public ::testing::Test {};

TEST_F(ConversationTest, LinkPositionsAddUpOverManyLinesAndPastSixteenBits) {
    const QString filler = u"10:30     Taro > "_qs + QString(60, u'x');
    m_conversation.showLine({LineKind::Public, u"10:30     Taro > http://first"_qs});
    for (int i = 0; i < 600; ++i) {
        m_conversation.showLine({LineKind::Public, filler});
    }
    m_conversation.setHideTime(true);
    m_conversation.showLine({LineKind::Private, u"10:31   Hanako >>> mailto:a@b >>> Taro"_qs});
    const std::vector<LinkEntry> entries = linkEntries(m_conversation.links());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_GT(entries[1].start, 32767);
    const QString text = m_view.text();
    EXPECT_EQ(text.mid(entries[0].start, entries[0].length), u"http://first");
    EXPECT_EQ(text.mid(entries[1].start, entries[1].length), u"mailto:a@b");
    EXPECT_EQ(entries[0].start, 2 + 17);
}

TEST_F(ConversationTest, EveryLineLeavesTheCaretAtTheEnd) {
    m_conversation.showLine({LineKind::Public, u"10:17     Taro > Hello"_qs});
    m_view.setCaret(3);
    m_conversation.showLine({LineKind::Public, u"10:18     Taro > again"_qs});
    EXPECT_EQ(m_view.caret(), m_view.length());
    EXPECT_TRUE(m_view.widget()->textCursor().atEnd());
}

TEST_F(ConversationTest, ClearEmptiesTheViewAndTheLinkTable) {
    m_conversation.showLine({LineKind::Public, u"10:19     Taro > http://a"_qs});
    m_conversation.clear();
    EXPECT_EQ(m_view.text(), u"\r\n");
    EXPECT_TRUE(m_conversation.links().empty());
    m_conversation.showLine({LineKind::Public, u"10:19     Taro > http://b"_qs});
    ASSERT_EQ(m_conversation.links().size(), 1);
    EXPECT_EQ(m_conversation.links().at(0).start, 2 + 17);
}

TEST(ConversationArrival, OneArrivalIsOneUpdateAndOneLogWrite) {
    FakeRichTextView view;
    QTemporaryDir directory;
    FakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(23, 59)));
    DailyLog log(clock, directory.path());
    Conversation conversation(view, log, kColours);
    conversation.clear();
    const ConversationLine lines[] = {{LineKind::ServerNotice, u"23:59 *** a ***"_qs},
                                      {LineKind::Notice, u"mine"_qs},
                                      {LineKind::Private, u"23:59   B >>> c >>> D"_qs}};
    conversation.showLines(lines);
    EXPECT_EQ(view.updatesEnded(), 1);
    EXPECT_EQ(view.paragraphCount(), 5);
    EXPECT_EQ(fileLines(directory.filePath(u"2026.01.02.txt"_qs)),
              (QStringList{u"23:59 *** a ***"_qs, u"23:59   B >>> c >>> D"_qs}));
}

TEST(LinkTable, DropsMoveTheAddressesLeftUpAtAnyLengthOfTheConversation) {
    constexpr qint64 kGiB = qint64{1} << 30;
    LinkTable table;
    table.add(10, 5);
    table.add(3 * kGiB, 7);
    table.dropFront(11);
    ASSERT_EQ(table.size(), 1) << "the address that began in what went goes";
    EXPECT_EQ(table.at(0), (LinkEntry{3 * kGiB - 11, 7}));
    for (int i = 1; i <= 5; ++i) {
        table.add(3 * kGiB, 8);
        table.dropFront(kGiB / 2);
        EXPECT_EQ(table.newest(), (LinkEntry{3 * kGiB - kGiB / 2, 8})) << i;
    }
    EXPECT_EQ(table.at(0), (LinkEntry{3 * kGiB - 11 - 5 * (kGiB / 2), 7}));
    table.dropFront(4 * kGiB);
    EXPECT_TRUE(table.empty());
    table.add(100, 3);
    EXPECT_EQ(table.newest(), (LinkEntry{100, 3}));
    table.clear();
    EXPECT_TRUE(table.empty());
}

// A conversation on the fake view whose vxc.ini says how many lines the view holds.
class ViewLimit : public ::testing::Test {
protected:
    void setMaxLines(std::optional<QByteArray> value) {
        QFile file(m_directory.filePath(u"vxc.ini"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (value) {
            file.write("[Settings]\r\nMaxLines=" + *value + "\r\n");
        }
    }
    static QString line(int n) {
        return u"10:00     Taro > "_qs + QString(n % 7, u'-') + u"line "_qs + QString::number(n);
    }
    // Every line but the last, empty paragraph.
    QStringList held() const {
        QStringList lines = m_view.text().split(u"\r\n"_qs);
        lines.removeLast();
        return lines;
    }
    QStringList logged() const { return fileLines(m_directory.filePath(u"2026.12.24.txt"_qs)); }

    FakeRichTextView m_view;
    QTemporaryDir m_directory;
    FakeClock m_clock{QDateTime(QDate(2026, 12, 24), QTime(10, 0))};
    DailyLog m_log{m_clock, m_directory.path()};
    Conversation m_conversation{m_view, m_log, kColours,
                                ClientSettings(ProfileFile(m_directory.filePath(u"vxc.ini"_qs)))};
};

TEST_F(ViewLimit, TheViewHoldsTheNewestMaxLinesAndTheLogKeepsEveryLine) {
    struct Case {
        std::optional<QByteArray> value;
        qsizetype held;  // of the 31 lines: the empty one after clearing and 30 shown
    };
    const Case cases[] = {
        {std::nullopt, 31}, {"3", 3},   {"1", 1},    {" 4 ", 4}, {"0", 31},
        {"31", 31},         {"-1", 31}, {"abc", 31}, {"5x", 31}, {"", 31},
    };
    qsizetype loggedBefore = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.value_or("missing").toStdString());
        setMaxLines(c.value);
        m_conversation.clear();
        QStringList expected{QString()};
        for (int n = 1; n <= 30; ++n) {
            m_conversation.showLine({LineKind::Public, line(n)});
            expected.append(line(n));
        }
        EXPECT_EQ(held(), expected.mid(expected.size() - c.held));
        EXPECT_EQ(logged().size(), loggedBefore + 30);
        loggedBefore = logged().size();
    }
}

// The view has no height to overflow, so neither 0 nor a value past any former bound drops a line
// of a burst deeper than a QTextEdit could lay out; 150,001 is the burst and the empty first line.
TEST_F(ViewLimit, ZeroAndLargeValuesKeepEveryLineOfALongBurst) {
    std::vector<ConversationLine> burst;
    QStringList expected{QString()};
    for (int n = 1; n <= 150000; ++n) {
        burst.push_back({LineKind::Public, line(n)});
        expected.append(burst.back().text);
    }
    for (const QByteArray value : {"0", "150001", "2147483647"}) {
        SCOPED_TRACE(value.toStdString());
        setMaxLines(value);
        m_conversation.clear();
        const qsizetype loggedBefore = logged().size();
        m_conversation.showLines(burst);
        const QStringList lines = held();
        ASSERT_EQ(lines.size(), expected.size());
        EXPECT_TRUE(lines == expected) << "the view holds other lines than those shown";
        const QStringList log = logged().mid(loggedBefore);
        ASSERT_EQ(log.size(), burst.size());
        EXPECT_TRUE(log == expected.mid(1)) << "the log holds other lines than those shown";
    }
}

TEST_F(ViewLimit, AFullViewLetsATwentiethOfItsLinesGoAtATime) {
    setMaxLines("40");
    m_conversation.clear();
    for (int n = 1; n <= 100; ++n) {
        m_conversation.showLine({LineKind::Public, line(n)});
        const QStringList lines = held();
        ASSERT_LE(lines.size(), 40) << n;
        if (n >= 40) {
            ASSERT_GE(lines.size(), 38) << n;
        }
        ASSERT_EQ(lines.back(), line(n));
    }
}

TEST_F(ViewLimit, RecordedAddressesFollowTheirTextAndThoseDroppedGo) {
    setMaxLines("3");
    m_conversation.clear();
    const ConversationLine arrival[] = {{LineKind::Public, u"10:00     Taro > ftp://old"_qs},
                                        {LineKind::Public, u"10:00     Taro > x"_qs}};
    m_conversation.showLines(arrival);
    for (int n = 0; n < 8; ++n) {
        m_conversation.showLine(
            {LineKind::Public, QString(line(n) + u" http://a/http://b" + QString::number(n))});
    }
    const QString text = m_view.text();
    QStringList urls;
    for (const LinkEntry& entry : linkEntries(m_conversation.links())) {
        urls.append(text.mid(entry.start, entry.length));
        EXPECT_EQ(m_view.textSlice(entry.start, entry.length), urls.back());
    }
    EXPECT_EQ(urls,
              (QStringList{u"http://a/http://b5"_qs, u"http://b5"_qs, u"http://a/http://b6"_qs,
                           u"http://b6"_qs, u"http://a/http://b7"_qs, u"http://b7"_qs}));
}

}  // namespace
}  // namespace voxen

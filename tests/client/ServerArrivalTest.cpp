// What the server sends, as the connected client takes it: rows by slot, the length limit, lines
// shown together, the unfinished tail kept for the next arrival.
#include "common/ShiftJis.h"
#include "tests/client/ConnectionRig.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ranges>

namespace voxen {
namespace {

using testing::ConnectionRig;

struct ArrivalCase {
    const char* what;
    std::initializer_list<QByteArray> arrivals;
    QStringList rows;
    QStringList shown = {};
    QList<int> limits = {};
};

TEST(ServerArrival, RowsLimitsAndLines) {
    const QByteArray threeRows =
        "\r\ncom;1;10.0.0.1;Taro\r\n\r\ncom;2;10.0.0.2;Jiro\r\n\r\ncom;3;10.0.0.3;Saburo\r\n";
    QStringList twentyRows;
    for (int slot = 1; slot < 20; ++slot) {
        twentyRows.append(QString::number(slot) + u" ( Listen )");
    }
    twentyRows.append(u"20 花子(10.0.0.9)"_qs);
    const ArrivalCase cases[] = {
        {"limit and first row",
         {"\r\nmax;150\r\n\r\ncom;1;192.168.0.11;Taro\r\n"},
         {u"1 Taro(192.168.0.11)"_qs},
         {},
         {150}},
        {"free entry replaces its row",
         {threeRows, "\r\ncom;3; Listen ;\r\n"},
         {u"1 Taro(10.0.0.1)"_qs, u"2 Jiro(10.0.0.2)"_qs, u"3 ( Listen )"_qs}},
        {"name with ;", {"\r\ncom;1;10.0.0.2;a;b\r\n"}, {u"1 a;b(10.0.0.2)"_qs}},
        {"Shift-JIS name in the highest slot",
         {toShiftJis(u"\r\ncom;20;10.0.0.9;花子\r\n")},
         twentyRows},
        {"slot 2 into an empty list",
         {"\r\ncom;2;10.0.0.2;Hanako\r\n"},
         {u"1 ( Listen )"_qs, u"2 Hanako(10.0.0.2)"_qs}},
        {"slots out of order",
         {"\r\ncom;3;10.0.0.3;c\r\n\r\ncom;1;10.0.0.1;a\r\n"},
         {u"1 a(10.0.0.1)"_qs, u"2 ( Listen )"_qs, u"3 c(10.0.0.3)"_qs}},
        {"a row replaced by its new holder",
         {threeRows, "\r\ncom;2;10.0.0.7;Shiro\r\n"},
         {u"1 Taro(10.0.0.1)"_qs, u"2 Shiro(10.0.0.7)"_qs, u"3 Saburo(10.0.0.3)"_qs}},
        {"B waits for its closing break", {"\r\nA\r\n\r\nB"}, {}, {u"A"_qs}},
        {"and comes with it", {"\r\nA\r\n\r\nB", "\r\n"}, {}, {u"A"_qs, u"B"_qs}},
        {"not a roster entry", {"\r\ncom;hello\r\n"}, {}, {u"hello"_qs}},
        {"malformed bodies ignored",
         {"\r\ncom;1;10.0.0.1\r\n\r\ncom;0;a;b\r\n\r\ncom;21;a;b\r\n\r\nmax;-1\r\n\r\nmax;x\r\n"},
         {},
         {},
         {}},
        {"no limit", {"\r\nmax;300\r\n", "\r\nmax;0\r\n"}, {}, {}, {300, 0}},
        {"a line split inside a double-byte character",
         {toShiftJis(u"\r\n10:17     花子 > こん").chopped(1),
          toShiftJis(u"\r\n10:17     花子 > こんにちは\r\n")
              .sliced(toShiftJis(u"\r\n10:17     花子 > こん").size() - 1)},
         {},
         {u"10:17     花子 > こんにちは"_qs}},
    };
    for (const ArrivalCase& c : cases) {
        ConnectionRig rig;
        rig.connectAs();
        for (const QByteArray& arrival : c.arrivals) {
            rig.endpoint().receive(arrival);
        }
        EXPECT_EQ(rig.connection.roster().rows(), c.rows) << c.what;
        EXPECT_EQ(rig.shown(), c.shown) << c.what;
        EXPECT_EQ(rig.limits, c.limits) << c.what;
    }
}

// Only the client draws its own notices and banner; the server's lines are all logged.
TEST(ServerArrival, BodiesWithTheClientsDisplayTagsArePublicLines) {
    ConnectionRig rig;
    rig.connectAs();
    rig.endpoint().receive(toShiftJis(u"\r\nsys;*** 接続エラー ***\r\n\r\nstart;/////\r\n"));
    const QStringList lines{u"sys;*** 接続エラー ***"_qs, u"start;/////"_qs};
    EXPECT_EQ(rig.shown(), lines);
    const qint64 first = rig.view.paragraphCount() - 3;
    const ColourScheme colours = testing::distinctColours();
    EXPECT_EQ(rig.view.paragraphRuns(first),
              (std::vector<TextRun>{{u"sys;*"_qs, colours.time, false},
                                    {u"** 接続エラー ***"_qs, colours.text, false}}));
    EXPECT_EQ(rig.view.paragraphRuns(first + 1),
              (std::vector<TextRun>{{u"start"_qs, colours.time, false},
                                    {u";/////"_qs, colours.text, false}}));
    EXPECT_EQ(testing::fileLines(rig.dir.filePath(u"2026.12.24.txt"_qs)), lines);
}

// The server's answer to a registration, cut by the network at any byte.
TEST(ServerArrival, ARosterDumpSplitAtAnyByteGivesTheSameRowsAndLines) {
    const QByteArray dump = toShiftJis(
        u"\r\nsyst;10:16 *** ソケット3に割り当てました ***\r\n\r\nmax;150\r\n"
        u"\r\ncom;1;10.0.0.1;太郎\r\n\r\ncom;2; Listen ;\r\n\r\ncom;3;10.0.0.3;Hanako\r\n");
    ConnectionRig whole;
    whole.connectAs();
    whole.endpoint().receive(dump);
    ASSERT_EQ(whole.connection.roster().rows(),
              (QStringList{u"1 太郎(10.0.0.1)"_qs, u"2 ( Listen )"_qs, u"3 Hanako(10.0.0.3)"_qs}));
    ASSERT_EQ(whole.shown().size(), 1);

    for (qsizetype split = 1; split < dump.size(); ++split) {
        ConnectionRig rig;
        rig.connectAs();
        rig.endpoint().receive(dump.first(split));
        rig.endpoint().receive(dump.sliced(split));
        EXPECT_EQ(rig.connection.roster().rows(), whole.connection.roster().rows()) << split;
        EXPECT_EQ(rig.shown(), whole.shown()) << split;
        EXPECT_EQ(rig.connection.lengthLimit(), 150) << split;
    }
}

TEST(ServerArrival, OneArrivalsLinesAreLaidOutInOneGo) {
    ConnectionRig rig;
    rig.connectAs();
    const int updatesBefore = rig.view.updatesEnded();
    rig.endpoint().receive(
        "\r\nsyst;10:16 a\r\n\r\ncom;1;10.0.0.1;Taro\r\n\r\n10:17 b\r\n\r\nc\r\n");
    EXPECT_EQ(rig.shown().size(), 3);
    EXPECT_EQ(rig.view.updatesEnded(), updatesBefore + 1);
}

// A fast peer's burst is taken a part at a time: the view lays out and lets go of an arrival as
// a whole, so one arrival as large as the burst would hold all of it at once, whatever the bound.
TEST(ServerArrival, ABurstComesInArrivalsOfAFewLinesEachAndInOrder) {
    ConnectionRig rig;
    rig.connectAs();
    constexpr int kLines = 10000;
    const QString text(180, u'x');
    QByteArray burst;
    QStringList lines;
    for (int n = 0; n < kLines; ++n) {
        lines.append(u"10:17 "_qs + QString::number(n) + text);
        burst += "\r\n" + toShiftJis(lines.back()) + "\r\n";
    }
    std::map<int, int> linesByArrival;
    QObject::connect(&rig.view, &RichTextView::changed,
                     [&] { ++linesByArrival[rig.view.updatesEnded()]; });
    rig.endpoint().receive(burst);
    rig.factory.flushEvents();
    EXPECT_EQ(rig.shown(), lines);
    ASSERT_FALSE(linesByArrival.empty());
    // At most a tenth of what a view keeps by default.
    EXPECT_LE(std::ranges::max(linesByArrival | std::views::values),
              client_settings::kMaxLines.defaultValue / 10)
        << linesByArrival.size() << " arrivals";
}

TEST(ServerArrival, TheLengthLimitOutlivesTheConnection) {
    ConnectionRig rig;
    EXPECT_EQ(rig.connection.lengthLimit(), 0);
    rig.connectAs();
    rig.endpoint().receive("\r\nmax;300\r\n");
    rig.connection.disconnect();
    EXPECT_EQ(rig.connection.lengthLimit(), 300);
    rig.connectAs();
    EXPECT_EQ(rig.connection.lengthLimit(), 300);
    EXPECT_EQ(rig.limits, QList<int>{300});
}

// What a closed connection left unfinished never joins the next connection's stream.
TEST(ServerArrival, ANewConnectionStartsWithoutTheOldTail) {
    for (const bool byError : {false, true}) {
        ConnectionRig rig;
        rig.connectAs();
        rig.endpoint().receive("\r\nhalf");
        if (byError) {
            rig.endpoint().raiseError(10054);
        } else {
            rig.connection.disconnect();
        }
        rig.connectAs();
        rig.endpoint().receive("\r\nB\r\n");
        EXPECT_EQ(rig.shown(), QStringList{u"B"_qs}) << byError;
    }
}

}  // namespace
}  // namespace voxen

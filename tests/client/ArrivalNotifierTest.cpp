#include "client/log/DailyLog.h"
#include "client/render/ArrivalNotifier.h"
#include "client/render/Conversation.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace voxen {

void PrintTo(const FakeDesktopEdges::Notification& n, std::ostream* out) {
    *out << "{\"" << n.summary.toStdString() << "\", \"" << n.body.toStdString() << "\", "
         << (n.place == NotificationPlace::New ? "new" : "replaces last") << "}";
}

namespace {

using Notification = FakeDesktopEdges::Notification;

// A conversation drawn into a fake view, with the notifier watching it.
struct ArrivalRig {
    explicit ArrivalRig(std::optional<const char*> flash, FrontWindow front) {
        if (flash) {
            EXPECT_TRUE(
                settings.file().writeString(u"Settings", u"flash", QString::fromUtf8(*flash)));
        }
        desktop.front = front;
    }

    QTemporaryDir directory;
    const ClientSettings settings{ProfileFile(directory.filePath(u"vxc.ini"_qs))};
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 18))};
    DailyLog log{clock, directory.path()};
    FakeRichTextView view;
    FakeDesktopEdges desktop;
    Conversation conversation{view, log, testing::distinctColours()};
    const ArrivalNotifier notifier{view, conversation, desktop, settings, clock};
};

struct FlashCase {
    std::optional<const char*> flash;  // nullopt: no key
    FrontWindow front;
    int flashesPerLine;
};

class ArrivalFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(ArrivalFlash, FlashesOnlyWhenSwitchedOnAndAnotherProgramIsInFront) {
    const FlashCase& c = GetParam();
    ArrivalRig rig(c.flash, c.front);
    const TextRun line{u"10:17     Taro > Hello"_qs, 0xFFFFFF, false};
    for (int i = 0; i < 3; ++i) {
        rig.view.appendLine(std::span(&line, 1));
    }
    EXPECT_EQ(rig.desktop.flashes, 3 * c.flashesPerLine);
    rig.view.setText(u"\r\n");  // emptying the view is a change too
    EXPECT_EQ(rig.desktop.flashes, 4 * c.flashesPerLine);
}

INSTANTIATE_TEST_SUITE_P(Switches, ArrivalFlash,
                         ::testing::Values(FlashCase{"0", FrontWindow::Other, 1},
                                           FlashCase{"0", FrontWindow::Main, 0},
                                           FlashCase{"0", FrontWindow::List, 0},
                                           FlashCase{"1", FrontWindow::Other, 0},
                                           FlashCase{"2", FrontWindow::Other, 0},
                                           FlashCase{std::nullopt, FrontWindow::Other, 0}));

TEST(ArrivalNotifier, ReadsTheSwitchAtEveryLine) {
    ArrivalRig rig(std::nullopt, FrontWindow::Other);
    rig.conversation.showLine({LineKind::Private, u"10:18   Hanako >>> Hi >>> Taro"_qs});
    ASSERT_TRUE(rig.settings.write(client_settings::kFlash, 0));
    rig.conversation.showLine({LineKind::Private, u"10:19   Hanako >>> Again >>> Taro"_qs});
    EXPECT_EQ(rig.desktop.flashes, 1);
    EXPECT_EQ(rig.desktop.notifications,
              (std::vector<Notification>{
                  {u"Voxen - Client"_qs, u"10:19   Hanako >>> Again >>> Taro"_qs}}));
}

struct NotificationCase {
    const char* name;
    std::optional<const char*> flash;
    FrontWindow front;
    bool hideTime;
    std::vector<ConversationLine> arrival;  // the lines of one arrival
    std::vector<Notification> raised;       // the summary is always the window's title
};

void PrintTo(const NotificationCase& c, std::ostream* out) {
    *out << c.name;
}

class ArrivalNotification : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(ArrivalNotification, OnlyPrivateLinesRaiseOneAsTheViewShowsThem) {
    const NotificationCase& c = GetParam();
    ArrivalRig rig(c.flash, c.front);
    rig.conversation.setHideTime(c.hideTime);
    rig.conversation.showLines(c.arrival);
    std::vector<Notification> expected = c.raised;
    for (Notification& n : expected) {
        n.summary = u"Voxen - Client"_qs;
    }
    EXPECT_EQ(rig.desktop.notifications, expected);
}

const QString kPrivateShown = u"10:18   Hanako >>> Hi >>> Taro"_qs;
const ConversationLine kPrivate{LineKind::Private, kPrivateShown};
const auto kOther = FrontWindow::Other;

INSTANTIATE_TEST_SUITE_P(
    Lines, ArrivalNotification,
    ::testing::Values(
        NotificationCase{"private", "0", kOther, false, {kPrivate}, {{{}, kPrivateShown}}},
        NotificationCase{
            "timeHidden", "0", kOther, true, {kPrivate}, {{{}, u"Hanako >>> Hi >>> Taro"_qs}}},
        NotificationCase{
            "linkAndLineBreak",
            "0",
            kOther,
            false,
            {{LineKind::Private, u"10:18   Hanako >>> see http://a/b <i>&amp;\rnext >>> Taro"_qs}},
            {{{}, u"10:18   Hanako >>> see http://a/b <i>&amp; next >>> Taro"_qs}}},
        NotificationCase{
            "public", "0", kOther, false, {{LineKind::Public, u"10:17     Taro > Hello"_qs}}, {}},
        // the private look without the tag is a public line
        NotificationCase{
            "publicLookingPrivate", "0", kOther, false, {{LineKind::Public, kPrivateShown}}, {}},
        NotificationCase{"systemNotice",
                         "0",
                         kOther,
                         false,
                         {{LineKind::ServerNotice, u"10:16 *** x ***"_qs}},
                         {}},
        NotificationCase{
            "clientNotice", "0", kOther, false, {{LineKind::Notice, u"pri;10:18 x"_qs}}, {}},
        NotificationCase{"banner", "0", kOther, false, {{LineKind::Banner, u"pri;x"_qs}}, {}},
        NotificationCase{"flashOff", "1", kOther, false, {kPrivate}, {}},
        NotificationCase{"flashMissing", std::nullopt, kOther, false, {kPrivate}, {}},
        NotificationCase{"mainInFront", "0", FrontWindow::Main, false, {kPrivate}, {}},
        NotificationCase{"listInFront", "0", FrontWindow::List, false, {kPrivate}, {}},
        NotificationCase{"severalInOneArrival",
                         "0",
                         kOther,
                         false,
                         {kPrivate,
                          {LineKind::Public, u"10:18     Taro > Hello"_qs},
                          {LineKind::Private, u"10:19   Jiro >>> Yo >>> Taro"_qs}},
                         // one second: the second line takes the first one's place
                         {{{}, kPrivateShown},
                          {{},
                           u"10:19   Jiro >>> Yo >>> Taro\n(2件のプライベートメッセージ)"_qs,
                           NotificationPlace::ReplacesLast}}}),
    [](const ::testing::TestParamInfo<NotificationCase>& tested) { return tested.param.name; });

const QDateTime kAt{QDate(2026, 12, 24), QTime(10, 18)};

// Private lines of the given shown text, one arrival each, at the given seconds after kAt.
void arriveAt(ArrivalRig& rig, std::initializer_list<int> seconds, const QString& text) {
    for (const int second : seconds) {
        rig.clock.set(kAt.addSecs(second));
        rig.conversation.showLine({LineKind::Private, text});
    }
}

TEST(ArrivalNotifier, AtMostOneNewNotificationASecondAndTheRestOfItsSecondReplaceIt) {
    ArrivalRig rig("0", FrontWindow::Other);
    const QString line = u"10:18   Hanako >>> Hi >>> Taro"_qs;
    arriveAt(rig, {0, 0, 0, 1, 3, 3, 2}, line);  // the last after the clock was set back
    const auto counted = [&line](int count) -> QString {
        return line + u"\n("_qs + QString::number(count) + u"件のプライベートメッセージ)"_qs;
    };
    using enum NotificationPlace;
    const QString title = u"Voxen - Client"_qs;
    EXPECT_EQ(rig.desktop.notifications,
              (std::vector<Notification>{{title, line, New},
                                         {title, counted(2), ReplacesLast},
                                         {title, counted(3), ReplacesLast},
                                         {title, line, New},
                                         {title, line, New},
                                         {title, counted(2), ReplacesLast},
                                         {title, line, New}}));
}

TEST(ArrivalNotifier, AThousandLinesInTwoSecondsRaiseTwoNotificationsThatSayHowManyArrived) {
    ArrivalRig rig("0", FrontWindow::Other);
    for (int i = 0; i < 1000; ++i) {
        rig.clock.set(kAt.addMSecs(i * 2));
        rig.conversation.showLine({LineKind::Private, QString(u"10:18   Hanako >>> " +
                                                              QString::number(i) + u" >>> Taro")});
    }
    std::vector<Notification> raised;
    for (const Notification& n : rig.desktop.notifications) {
        if (n.place == NotificationPlace::New) {
            raised.push_back(n);
        } else {
            ASSERT_FALSE(raised.empty());
            raised.back() = n;  // as the desktop shows it
        }
    }
    ASSERT_EQ(raised.size(), 2U);
    EXPECT_EQ(raised[0].body,
              u"10:18   Hanako >>> 499 >>> Taro\n(500件のプライベートメッセージ)"_qs);
    EXPECT_EQ(raised[1].body,
              u"10:18   Hanako >>> 999 >>> Taro\n(500件のプライベートメッセージ)"_qs);
}

struct CutCase {
    qsizetype lineLength;
    int lines;             // arrived within the notification's second
    qsizetype keptOfLine;  // characters of the line before the cut mark; all when not cut
};

TEST(ArrivalNotifier, TheBodyIsCutTo200CharactersWithTheCutMarkAndTheCountInThem) {
    const QString count3 = u"\n(3件のプライベートメッセージ)"_qs;
    const CutCase cases[] = {
        {200, 1, 200},
        {201, 1, 199},
        {60028, 1, 199},
        {200 - count3.size(), 3, 200 - count3.size()},
        {201 - count3.size(), 3, 199 - count3.size()},
        {60028, 3, 199 - count3.size()},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.lineLength) + " x" + std::to_string(c.lines));
        ArrivalRig rig("0", FrontWindow::Other);
        rig.conversation.setHideTime(true);  // the shown line is the text alone
        QString line;
        for (qsizetype i = 0; i < c.lineLength; ++i) {
            line += QChar(static_cast<char16_t>(u'a' + i % 26));
        }
        for (int i = 0; i < c.lines; ++i) {
            rig.conversation.showLine({LineKind::Private, QString(u"10:18 " + line)});
        }
        ASSERT_EQ(rig.desktop.notifications.size(), static_cast<std::size_t>(c.lines));
        const QString body = rig.desktop.notifications.back().body;
        const bool cut = c.keptOfLine < c.lineLength;
        EXPECT_EQ(body, line.left(c.keptOfLine) + (cut ? u"…"_qs : QString()) +
                            (c.lines > 1 ? count3 : QString()));
        EXPECT_LE(body.size(), 200);
    }
}

}  // namespace
}  // namespace voxen

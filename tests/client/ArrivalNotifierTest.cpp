#include "client/log/DailyLog.h"
#include "client/render/ArrivalNotifier.h"
#include "client/render/Conversation.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/FakeRichTextView.h"
#include "tests/client/ClientTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace voxen {

void PrintTo(const FakeDesktopEdges::Notification& n, std::ostream* out) {
    *out << "{\"" << n.summary.toStdString() << "\", \"" << n.body.toStdString() << "\"}";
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
    testing::SetClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 18))};
    DailyLog log{clock, directory.path()};
    FakeRichTextView view;
    FakeDesktopEdges desktop;
    Conversation conversation{view, log, testing::distinctColours()};
    const ArrivalNotifier notifier{view, conversation, desktop, settings};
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
    rig.conversation.showLine(u"pri;10:18   Hanako >>> Hi >>> Taro");
    ASSERT_TRUE(rig.settings.write(client_settings::kFlash, 0));
    rig.conversation.showLine(u"pri;10:19   Hanako >>> Again >>> Taro");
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
    std::vector<QStringView> arrival;  // the lines of one arrival, tagged
    std::vector<QString> bodies;
};

void PrintTo(const NotificationCase& c, std::ostream* out) {
    *out << c.name;
}

class ArrivalNotification : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(ArrivalNotification, OnlyPrivateLinesRaiseOneEachAsTheViewShowsThem) {
    const NotificationCase& c = GetParam();
    ArrivalRig rig(c.flash, c.front);
    rig.conversation.setHideTime(c.hideTime);
    rig.conversation.showLines(c.arrival);
    std::vector<Notification> expected;
    for (const QString& body : c.bodies) {
        expected.push_back({u"Voxen - Client"_qs, body});
    }
    EXPECT_EQ(rig.desktop.notifications, expected);
}

constexpr QStringView kPrivate = u"pri;10:18   Hanako >>> Hi >>> Taro";
const QString kPrivateShown = u"10:18   Hanako >>> Hi >>> Taro"_qs;
const auto kOther = FrontWindow::Other;

INSTANTIATE_TEST_SUITE_P(
    Lines, ArrivalNotification,
    ::testing::Values(
        NotificationCase{"private", "0", kOther, false, {kPrivate}, {kPrivateShown}},
        NotificationCase{
            "timeHidden", "0", kOther, true, {kPrivate}, {u"Hanako >>> Hi >>> Taro"_qs}},
        NotificationCase{"linkAndLineBreak",
                         "0",
                         kOther,
                         false,
                         {u"pri;10:18   Hanako >>> see http://a/b <i>&amp;\rnext >>> Taro"},
                         {u"10:18   Hanako >>> see http://a/b <i>&amp; next >>> Taro"_qs}},
        NotificationCase{"public", "0", kOther, false, {u"10:17     Taro > Hello"}, {}},
        // the private look without the tag is a public line
        NotificationCase{"publicLookingPrivate", "0", kOther, false, {kPrivate.sliced(4)}, {}},
        NotificationCase{"systemNotice", "0", kOther, false, {u"syst;10:16 *** x ***"}, {}},
        NotificationCase{"clientNotice", "0", kOther, false, {u"sys;pri;10:18 x"}, {}},
        NotificationCase{"banner", "0", kOther, false, {u"start;pri;x"}, {}},
        NotificationCase{"flashOff", "1", kOther, false, {kPrivate}, {}},
        NotificationCase{"flashMissing", std::nullopt, kOther, false, {kPrivate}, {}},
        NotificationCase{"mainInFront", "0", FrontWindow::Main, false, {kPrivate}, {}},
        NotificationCase{"listInFront", "0", FrontWindow::List, false, {kPrivate}, {}},
        NotificationCase{"severalInOneArrival",
                         "0",
                         kOther,
                         false,
                         {kPrivate, u"10:18     Taro > Hello", u"pri;10:19   Jiro >>> Yo >>> Taro"},
                         {kPrivateShown, u"10:19   Jiro >>> Yo >>> Taro"_qs}}),
    [](const ::testing::TestParamInfo<NotificationCase>& tested) { return tested.param.name; });

}  // namespace
}  // namespace voxen

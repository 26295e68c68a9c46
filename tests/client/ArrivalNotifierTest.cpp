#include "client/render/ArrivalNotifier.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/FakeRichTextView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace voxen {
namespace {

struct FlashCase {
    std::optional<const char*> flash;  // nullopt: no key
    FrontWindow front;
    int flashesPerLine;
};

class ArrivalFlash : public ::testing::TestWithParam<FlashCase> {};

TEST_P(ArrivalFlash, FlashesOnlyWhenSwitchedOnAndAnotherProgramIsInFront) {
    const FlashCase& c = GetParam();
    QTemporaryDir directory;
    const ClientSettings settings(ProfileFile(directory.filePath(u"vxc.ini"_qs)));
    if (c.flash) {
        ASSERT_TRUE(
            settings.file().writeString(u"Settings", u"flash", QString::fromUtf8(*c.flash)));
    }
    FakeRichTextView view;
    FakeDesktopEdges desktop;
    desktop.front = c.front;
    const ArrivalNotifier notifier(view, desktop, settings);
    const TextRun line{u"10:17     Taro > Hello"_qs, 0xFFFFFF, false};
    for (int i = 0; i < 3; ++i) {
        view.appendLine(std::span(&line, 1));
    }
    EXPECT_EQ(desktop.flashes, 3 * c.flashesPerLine);
    view.setText(u"\r\n");  // emptying the view is a change too
    EXPECT_EQ(desktop.flashes, 4 * c.flashesPerLine);
}

INSTANTIATE_TEST_SUITE_P(Switches, ArrivalFlash,
                         ::testing::Values(FlashCase{"0", FrontWindow::Other, 1},
                                           FlashCase{"0", FrontWindow::Main, 0},
                                           FlashCase{"0", FrontWindow::List, 0},
                                           FlashCase{"1", FrontWindow::Other, 0},
                                           FlashCase{"2", FrontWindow::Other, 0},
                                           FlashCase{std::nullopt, FrontWindow::Other, 0}));

TEST(ArrivalNotifier, ReadsTheSwitchAtEveryLine) {
    QTemporaryDir directory;
    const ClientSettings settings(ProfileFile(directory.filePath(u"vxc.ini"_qs)));
    FakeRichTextView view;
    FakeDesktopEdges desktop;
    desktop.front = FrontWindow::Other;
    const ArrivalNotifier notifier(view, desktop, settings);
    const TextRun line{u"x"_qs, 0, false};
    view.appendLine(std::span(&line, 1));
    ASSERT_TRUE(settings.write(client_settings::kFlash, 0));
    view.appendLine(std::span(&line, 1));
    EXPECT_EQ(desktop.flashes, 1);
}

}  // namespace
}  // namespace voxen

// What the participant list's rows do with the input boxes and the clipboard, and when the list
// follows the main window.
#include "client/participants/ParticipantListActions.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "tests/client/FakeInputSurface.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

constexpr QStringView kListTitle = u"参加者リスト";

TEST(ParticipantListActions, ARowPutsItsPrefixInPlaceOfAnyPrefixWithTheCaretAfterIt) {
    const struct {
        bool multiLine;
        QString before;
        int row;
        QString rowText;
        QString after;
        int caret;
    } cases[] = {
        {false, u"/p 5 hello"_qs, 2, u"3 Hanako(192.168.0.12)"_qs, u"/p 3 hello"_qs, 5},
        {false, QString(), 11, u"12 Jiro(10.0.0.12)"_qs, u"/p 12 "_qs, 6},
        {false, u"/p 12 x"_qs, 0, u"1 Taro(10.0.0.1)"_qs, u"/p 1 x"_qs, 5},
        {false, u"hello"_qs, 9, u"10 Ken(10.0.0.10)"_qs, u"/p 10 hello"_qs, 6},
        // Only a prefix for slots 1 to 20 is one; anything else stays as text.
        {false, u"/p 21 x"_qs, 0, u"1 Taro(10.0.0.1)"_qs, u"/p 1 /p 21 x"_qs, 5},
        {true, u"/p 2 a\r\nb"_qs, 3, u"4 Ken(10.0.0.4)"_qs, u"/p 4 a\r\nb"_qs, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        FakeInputSurface surface;
        FakeDesktopEdges desktop;
        surface.multiLine = c.multiLine;
        const InputBox box = surface.boxInUse();
        surface.setText(box, c.before);
        surface.setCaret(box, 0);
        ParticipantListActions actions(surface, desktop);
        EXPECT_TRUE(actions.insertPrefix(c.row, c.rowText));
        EXPECT_EQ(surface.text(box), c.after);
        EXPECT_EQ(surface.caret(box), c.caret);
        EXPECT_EQ(surface.focused, c.multiLine ? u"multi"_qs : u"one"_qs);
        EXPECT_EQ(surface.text(c.multiLine ? InputBox::OneLine : InputBox::MultiLine), QString());
    }
}

TEST(ParticipantListActions, NoRowOrAFreeRowInsertsNothing) {
    const struct {
        int row;
        QString rowText;
    } cases[] = {{-1, QString()}, {1, u"2 ( Listen )"_qs}, {0, QString()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowText);
        FakeInputSurface surface;
        FakeDesktopEdges desktop;
        surface.setText(InputBox::OneLine, u"/p 5 hello"_qs);
        ParticipantListActions actions(surface, desktop);
        EXPECT_FALSE(actions.insertPrefix(c.row, c.rowText));
        EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 5 hello"_qs);
        EXPECT_EQ(surface.focused, QString());
    }
}

TEST(ParticipantListActions, ShiftLeftClickCopiesTheAddressAndAnyOtherClickRestoresTheTitle) {
    FakeInputSurface surface;
    FakeDesktopEdges desktop;
    desktop.clipboard = u"before"_qs;
    ParticipantListActions actions(surface, desktop);
    const QString row = u"2 Taro(192.168.0.11)"_qs;

    EXPECT_EQ(actions.pressed(1, row, true, kListTitle.toString()),
              u"ソケット2のIPをコピーしました"_qs);
    EXPECT_EQ(desktop.clipboard, u"192.168.0.11"_qs);
    EXPECT_EQ(actions.pressed(1, row, false, u"ソケット2のIPをコピーしました"_qs),
              kListTitle.toString());
    EXPECT_EQ(actions.pressed(1, row, false, kListTitle.toString()), std::nullopt);

    desktop.clipboard = u"kept"_qs;
    for (const auto& [index, text] :
         {std::pair{2, u"3 ( Listen )"_qs}, std::pair{-1, QString()},
          std::pair{0, u"1 Nameless"_qs}, std::pair{3, u"4 Mallory(127.0.0.1:5813:Mallory)"_qs},
          std::pair{4, u"5 Ken(10.0.0.256)"_qs}, std::pair{5, u"6 Ken()"_qs},
          std::pair{6, u"7 Ken(１０.0.0.7)"_qs}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(actions.pressed(index, text, true, kListTitle.toString()), std::nullopt);
        EXPECT_EQ(desktop.clipboard, u"kept"_qs);
    }
}

TEST(ParticipantListActions, TheAddressIsBetweenTheLastOpeningAndTheFinalClosingParenthesis) {
    const struct {
        QString row;
        std::optional<QString> address;
    } cases[] = {
        {u"2 Taro(192.168.0.11)"_qs, u"192.168.0.11"_qs},
        {u"3 Ta(ro)(10.0.0.3)"_qs, u"10.0.0.3"_qs},
        {u"4 (:-)(10.0.0.4)"_qs, u"10.0.0.4"_qs},
        {u"5 a((10.0.0.5)"_qs, u"10.0.0.5"_qs},
        {u"6 Taro"_qs, std::nullopt},
        {u"7 Taro)"_qs, std::nullopt},
        {u"8 )Taro("_qs, std::nullopt},
        {u"9 Taro()"_qs, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(rowAddress(c.row), c.address);
    }
}

TEST(ParticipantListActions, TheListFollowsTheMainWindowOnlyWhileItIsToBeShown) {
    using enum MainWindowState;
    const struct {
        MainWindowState state;
        bool wanted;
        bool closed;
        ListFollowing following;
    } cases[] = {
        {Minimised, true, false, ListFollowing::Hide},
        {Minimised, true, true, ListFollowing::Hide},
        {Normal, true, false, ListFollowing::Show},
        {Normal, true, true, ListFollowing::Leave},
        {Maximised, true, false, ListFollowing::Leave},
        {Minimised, false, false, ListFollowing::Leave},
        {Normal, false, false, ListFollowing::Leave},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.state) << c.wanted << c.closed);
        EXPECT_EQ(followMainWindow(c.state, c.wanted, c.closed), c.following);
    }
}

}  // namespace
}  // namespace voxen::testing

// What the participant list's rows do with the input boxes and the clipboard, and when the list
// follows the main window.
#include "client/connection/RosterModel.h"
#include "client/participants/ParticipantListActions.h"
#include "common/ShiftJis.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "protocol/ServerMessageParsers.h"
#include "tests/client/FakeInputSurface.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

constexpr QStringView kListTitle = u"参加者リスト";

// The actions of one list over a roster the test fills.
struct ListRig {
    RosterModel roster;
    FakeInputSurface surface;
    FakeDesktopEdges desktop;
    ParticipantListActions actions{roster, surface, desktop};
};

TEST(ParticipantListActions, ARowPutsItsPrefixInPlaceOfAnyPrefixWithTheCaretAfterIt) {
    const struct {
        bool multiLine;
        QString before;
        int slot;
        QString after;
        int caret;
    } cases[] = {
        {false, u"/p 5 hello"_qs, 3, u"/p 3 hello"_qs, 5},
        {false, QString(), 12, u"/p 12 "_qs, 6},
        {false, u"/p 12 x"_qs, 1, u"/p 1 x"_qs, 5},
        {false, u"hello"_qs, 10, u"/p 10 hello"_qs, 6},
        // Only a prefix for slots 1 to 20 is one; anything else stays as text.
        {false, u"/p 21 x"_qs, 1, u"/p 1 /p 21 x"_qs, 5},
        {true, u"/p 2 a\r\nb"_qs, 4, u"/p 4 a\r\nb"_qs, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before);
        ListRig rig;
        rig.roster.place(wire::RosterEntry{c.slot, "10.0.0.9", "Ken"});
        rig.surface.multiLine = c.multiLine;
        const InputBox box = rig.surface.boxInUse();
        rig.surface.setText(box, c.before);
        rig.surface.setCaret(box, 0);
        EXPECT_TRUE(rig.actions.insertPrefix(c.slot));
        EXPECT_EQ(rig.surface.text(box), c.after);
        EXPECT_EQ(rig.surface.caret(box), c.caret);
        EXPECT_EQ(rig.surface.focused, c.multiLine ? u"multi"_qs : u"one"_qs);
        EXPECT_EQ(rig.surface.text(c.multiLine ? InputBox::OneLine : InputBox::MultiLine),
                  QString());
    }
}

TEST(ParticipantListActions, NoRowOrAFreeRowInsertsNothing) {
    const struct {
        const char* what;
        int slot;
    } cases[] = {
        {"no row chosen", 0}, {"a free entry", 2}, {"a gap before it", 1}, {"below the rows", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ListRig rig;
        rig.roster.place(wire::FreeEntry{2});
        rig.surface.setText(InputBox::OneLine, u"/p 5 hello"_qs);
        EXPECT_FALSE(rig.actions.insertPrefix(c.slot));
        EXPECT_EQ(rig.surface.text(InputBox::OneLine), u"/p 5 hello"_qs);
        EXPECT_EQ(rig.surface.focused, QString());
    }
}

TEST(ParticipantListActions, ShiftLeftClickCopiesTheAddressAndAnyOtherClickRestoresTheTitle) {
    ListRig rig;
    rig.desktop.clipboard = u"before"_qs;
    rig.roster.place(wire::RosterEntry{2, "192.168.0.11", "Taro"});

    EXPECT_EQ(rig.actions.pressed(2, false), std::nullopt) << "the list's own title is up";
    EXPECT_EQ(rig.actions.pressed(2, true), u"ソケット2のIPをコピーしました"_qs);
    EXPECT_EQ(rig.desktop.clipboard, u"192.168.0.11"_qs);
    EXPECT_EQ(rig.actions.pressed(2, false), kListTitle.toString());
    EXPECT_EQ(rig.actions.pressed(2, false), std::nullopt);

    const struct {
        int slot;
        QByteArray address;
    } others[] = {
        {4, "127.0.0.1:5813:Mallory"},  {5, "10.0.0.256"}, {6, ""},
        {7, toShiftJis(u"１０.0.0.7")}, {8, "x(10.0.0.8"}, {9, "10.0.0.9)(10.0.0.8"},
    };
    rig.roster.place(wire::FreeEntry{3});
    for (const auto& other : others) {
        rig.roster.place(wire::RosterEntry{other.slot, other.address, "Ken"});
    }
    EXPECT_NE(rig.actions.pressed(2, true), std::nullopt);
    rig.desktop.clipboard = u"kept"_qs;
    for (const int slot : {3, 0, 1, 4, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(rig.actions.pressed(slot, true), std::nullopt);
        EXPECT_EQ(rig.desktop.clipboard, u"kept"_qs);
    }
    EXPECT_EQ(rig.actions.pressed(0, false), kListTitle.toString())
        << "the copy stays told until another click";
}

// Parentheses in a handle name do not matter: the address is the entry's own.
TEST(ParticipantListActions, ShiftLeftClickCopiesTheEntrysAddressWhateverTheHandleName) {
    for (const QByteArray& name : {QByteArray("Ta(ro)"), QByteArray("(:-)"), QByteArray("a("),
                                   QByteArray(")Taro("), QByteArray("Taro()")}) {
        SCOPED_TRACE(name.toStdString());
        ListRig rig;
        rig.roster.place(wire::RosterEntry{3, "10.0.0.3", name});
        EXPECT_EQ(rig.actions.pressed(3, true), u"ソケット3のIPをコピーしました"_qs);
        EXPECT_EQ(rig.desktop.clipboard, u"10.0.0.3"_qs);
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

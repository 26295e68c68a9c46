// The roster as the server's entries leave it: which slots are open, who holds them, and the
// rows the participant list shows.
#include "client/connection/RosterModel.h"
#include "common/ShiftJis.h"
#include "protocol/ServerMessageParsers.h"
#include "tests/support/Printers.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace voxen {
namespace {

TEST(RosterModelTest, ASlotIsOpenWhenItsRowExistsAndIsNotFree) {
    RosterModel roster;
    roster.place(wire::RosterEntry{1, "127.0.0.2", "Taro"});
    roster.place(wire::RosterEntry{3, "127.0.0.3", "Hanako"});  // slot 2 is filled in as free
    roster.place(wire::FreeEntry{4});
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {2, false},
                                          {3, true},   {4, false}, {5, false}};
    for (const auto& [slot, open] : cases) {
        EXPECT_EQ(roster.isOpen(slot), open) << "slot " << slot;
    }
    roster.clear();
    EXPECT_FALSE(roster.isOpen(1));
}

// The rows are made from the entries; nothing is read back out of a row.
TEST(RosterModelTest, EachRowShowsItsSlotsParticipantAndTheParticipantIsTheEntryAsSent) {
    const struct {
        const char* what;
        wire::RosterEntry entry;
        QString row;
        Participant participant;
    } cases[] = {
        {"plain",
         {2, "192.168.0.11", "Taro"},
         u"2 Taro(192.168.0.11)"_qs,
         {u"Taro"_qs, u"192.168.0.11"_qs}},
        {"Shift-JIS name",
         {1, "10.0.0.1", toShiftJis(u"花子")},
         u"1 花子(10.0.0.1)"_qs,
         {u"花子"_qs, u"10.0.0.1"_qs}},
        {"parentheses in the name",
         {3, "10.0.0.3", "Ta(ro)"},
         u"3 Ta(ro)(10.0.0.3)"_qs,
         {u"Ta(ro)"_qs, u"10.0.0.3"_qs}},
        {"a parenthesis in the address",
         {4, "x(10.0.0.4", "Ken"},
         u"4 Ken(x(10.0.0.4)"_qs,
         {u"Ken"_qs, u"x(10.0.0.4"_qs}},
        {"no name", {5, "10.0.0.5", ""}, u"5 (10.0.0.5)"_qs, {QString(), u"10.0.0.5"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RosterModel roster;
        roster.place(c.entry);
        EXPECT_EQ(roster.rows().constLast(), c.row);
        EXPECT_EQ(roster.participant(c.entry.slot), c.participant);
        EXPECT_EQ(roster.index(c.entry.slot - 1).data().toString(), c.row);
    }
}

TEST(RosterModelTest, AFreeEntryOrAGapShowsTheFreeRowAndHoldsNoParticipant) {
    RosterModel roster;
    roster.place(wire::RosterEntry{3, "10.0.0.3", "Hanako"});
    roster.place(wire::RosterEntry{1, "10.0.0.1", "Taro"});
    roster.place(wire::FreeEntry{1});
    EXPECT_EQ(roster.rows(),
              (QStringList{u"1 ( Listen )"_qs, u"2 ( Listen )"_qs, u"3 Hanako(10.0.0.3)"_qs}));
    for (const int slot : {1, 2, 4}) {
        EXPECT_EQ(roster.participant(slot), std::nullopt) << "slot " << slot;
    }
}

// A view shows the rows through the model's signals, and names a row by its slot.
TEST(RosterModelTest, AViewIsToldOfEveryChangeAndReadsEachRowsSlot) {
    RosterModel roster;
    QAbstractItemModelTester tester(&roster, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&roster, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&roster, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&roster, &QAbstractItemModel::modelReset);

    roster.place(wire::RosterEntry{3, "10.0.0.3", "Hanako"});
    ASSERT_EQ(inserted.size(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 0);
    EXPECT_EQ(inserted.at(0).at(2).toInt(), 2);
    for (int row = 0; row < roster.rowCount(); ++row) {
        EXPECT_EQ(roster.index(row).data(RosterModel::kSlotRole).toInt(), row + 1);
    }
    EXPECT_EQ(QModelIndex().data(RosterModel::kSlotRole).toInt(), 0) << "no row, no slot";

    roster.place(wire::RosterEntry{2, "10.0.0.2", "Jiro"});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 1);
    roster.place(wire::FreeEntry{2});
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(inserted.size(), 1) << "a row already there is changed, not added";

    roster.clear();
    EXPECT_EQ(reset.size(), 1);
    EXPECT_EQ(roster.rowCount(), 0);
}

}  // namespace
}  // namespace voxen

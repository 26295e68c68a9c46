#include "client/connection/RosterModel.h"
#include "protocol/ServerMessages.h"

#include <gtest/gtest.h>

namespace voxen {
namespace {

TEST(RosterModelTest, ASlotIsOpenWhenItsRowExistsAndIsNotFree) {
    RosterModel roster;
    roster.placeRow(1, u"1 Taro(127.0.0.2)"_qs);
    roster.placeRow(3, u"3 Hanako(127.0.0.3)"_qs);  // slot 2 is filled in as free
    roster.placeRow(4, wire::freeRosterRow(4));
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true}, {2, false},
                                          {3, true},   {4, false}, {5, false}};
    for (const auto& [slot, open] : cases) {
        EXPECT_EQ(roster.isOpen(slot), open) << "slot " << slot;
    }
    roster.clearRows();
    EXPECT_FALSE(roster.isOpen(1));
}

}  // namespace
}  // namespace voxen

#include "client/targeting/OpenSlots.h"

#include "client/connection/ConnectionTexts.h"
#include "client/connection/RosterModel.h"

namespace voxen {

bool isSlotOpenForTargeting(const RosterModel& roster, int slot) {
    if (slot < 1 || slot > roster.rowCount()) {
        return false;
    }
    const QString row = roster.index(slot - 1).data().toString();
    return !row.contains(connection_texts::kFreeRowAddress);
}

}  // namespace voxen

#pragma once

namespace voxen {

class RosterModel;

// A private line or a fixing can address the slot: its row exists and is not a free one.
bool isSlotOpenForTargeting(const RosterModel& roster, int slot);

}  // namespace voxen

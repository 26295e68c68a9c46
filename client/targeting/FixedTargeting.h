#pragma once

#include "client/surfaces/InputBoxes.h"

#include <QStringView>

namespace voxen {

class ClientSettings;
class TargetingPorts;
class TitleStatus;

// The fixed private target, stored as pFixed and read at every use, so that each refill puts its
// prefix into the input; fixed by "/fixed " + N or Ctrl+digit, released by "/fixed" or Ctrl+N.
// A fixing or releasing whose write fails changes nothing and says so. The one writer of pFixed.
class FixedTargeting {
public:
    FixedTargeting(const ClientSettings& settings, InputBoxes& boxes, TitleStatus& title,
                   TargetingPorts& ports);

    // 0: none.
    int slot() const;

    // Forgets the target and takes its prefix out of the box in use.
    void release();
    // Forgets the target without a word, for the program's end; false when the write failed.
    bool clear();

    // The text after "/fixed ": ASCII digits name the slot; 0, a sign or anything else releases.
    // A fixing leaves the slot's prefix, and nothing else, in the box in use.
    void fixByCommand(QStringView number);

    // Ctrl+digit in box, slot 1 to wire::kSlotCeiling: fixes as the command does, and the box's
    // prefix follows.
    void fixByShortcut(int slot, InputBox box);

    // Ctrl+J in box.
    void removePrefix(InputBox box);

    // The last "/fixed " + N found its slot.
    bool fixOk() const { return m_fixOk; }
    // The slot last fixed by a shortcut; 0 before the first.
    int lastShortcutSlot() const { return m_lastShortcutSlot; }

private:
    enum class Outcome { Fixed, NotFound, NotSaved };

    Outcome fixSlot(int slot);

    const ClientSettings& m_settings;
    InputBoxes& m_boxes;
    TitleStatus& m_title;
    TargetingPorts& m_ports;
    bool m_fixOk = true;
    int m_lastShortcutSlot = 0;
};

// Forgets the fixed target without a word, for a disconnect; false when the write failed.
bool clearFixedTarget(const ClientSettings& settings);

}  // namespace voxen

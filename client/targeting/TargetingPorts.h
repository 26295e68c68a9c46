#pragma once

#include <QStringView>

namespace voxen {

// What fixing a private target asks of the rest of the client besides the settings file, the
// input boxes and the title.
class TargetingPorts {
public:
    virtual ~TargetingPorts() = default;

    // The roster holds a participant in the slot.
    virtual bool isSlotOpen(int slot) const = 0;
    virtual void showNotice(QStringView text) = 0;
};

}  // namespace voxen

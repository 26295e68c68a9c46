#pragma once

#include <QStringView>

namespace voxen {

// What fixing a private target asks of the rest of the client besides the settings file, the
// input boxes and the title.
class TargetingPorts {
public:
    virtual ~TargetingPorts() = default;

    // The participant list has a row for the slot and that row is not a free one.
    virtual bool isSlotOpen(int slot) const = 0;
    virtual void showNotice(QStringView text) = 0;
};

}  // namespace voxen

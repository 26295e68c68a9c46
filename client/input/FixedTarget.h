#pragma once

#include "client/input/InputSurface.h"

#include <QStringView>

namespace voxen {

struct InputContext;

// The fixed private target kept as pFixed: every refill puts its prefix into the input.
class FixedTarget {
public:
    explicit FixedTarget(InputContext& context) : m_context(context) {}

    // 0: none.
    int slot() const;

    // Ctrl+N and "/fixed": forgets the target and takes its prefix out of the box in use.
    void release();

    // "/fixed " + number. Fixing a slot comes with the participant list's targeting.
    void fixByCommand(QStringView number);

    // Ctrl+digit, slot 1 to 20. Fixing a slot comes with the participant list's targeting.
    void fixByShortcut(int slot, InputBox box);

private:
    InputContext& m_context;
};

}  // namespace voxen

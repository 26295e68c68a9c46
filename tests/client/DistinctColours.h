#pragma once

#include "client/settings/ColourScheme.h"

namespace voxen::testing {

// A scheme in which every kind of text has a colour of its own.
inline ColourScheme distinctColours() {
    ColourScheme colours;
    colours.text = 0x111111;
    colours.background = 0x010101;
    colours.system = 0x222222;
    colours.time = 0x333333;
    colours.privateLine = 0x444444;
    colours.start = 0x555555;
    colours.link = 0x666666;
    return colours;
}

}  // namespace voxen::testing

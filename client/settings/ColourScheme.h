#pragma once

#include "platform/richtext/RichTextView.h"

#include <QStringView>

#include <optional>

namespace voxen {

class ProfileFile;

inline constexpr QStringView kColourFile = u"color.ini";

// The seven colours of one scheme; the defaults are those of a missing "color.ini".
struct ColourScheme {
    BgrColour text = 0xFFFFFF;
    BgrColour background = 0x000000;
    BgrColour system = 0x00FF00;
    BgrColour time = 0xFFFF00;
    BgrColour privateLine = 0xFF00FF;
    BgrColour start = 0x00FFFF;
    BgrColour link = 0xFF9900;

    friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

struct LoadedColourScheme {
    int number = 0;
    ColourScheme colours;
};

// ColorNo and the seven keys of that scheme ("C_BACK_" + number and so on).
LoadedColourScheme loadColourScheme(const ProfileFile& colourFile);

// ColorNo, the scheme the next start loads; false when it could not be stored.
bool storeColourSchemeNumber(const ProfileFile& colourFile, int number);

// Hexadecimal digits of a 0xBBGGRR number; nullopt when empty, not hexadecimal or above FFFFFF.
std::optional<BgrColour> parseColourValue(QStringView value);

}  // namespace voxen

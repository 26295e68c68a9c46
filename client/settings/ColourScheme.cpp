#include "client/settings/ColourScheme.h"

#include "client/settings/ClientSettings.h"
#include "common/ProfileFile.h"

#include <array>

namespace voxen {

namespace {

constexpr QStringView kSection = u"Color";
constexpr QStringView kNumberKey = u"ColorNo";
constexpr int kStringBuffer = 16;

struct ColourKey {
    QStringView prefix;
    BgrColour ColourScheme::*member;
};

constexpr std::array<ColourKey, 7> kColourKeys = {{
    {u"C_STRING_", &ColourScheme::text},
    {u"C_BACK_", &ColourScheme::background},
    {u"C_SYSTEM_", &ColourScheme::system},
    {u"C_TIME_", &ColourScheme::time},
    {u"C_PRIVATE_", &ColourScheme::privateLine},
    {u"C_START_", &ColourScheme::start},
    {u"C_URL_", &ColourScheme::link},
}};

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<BgrColour> parseColourValue(QStringView value) {
    if (value.isEmpty()) {
        return std::nullopt;
    }
    BgrColour colour = 0;
    for (const QChar c : value) {
        const int digit = hexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        colour = colour * 16 + static_cast<BgrColour>(digit);
        if (colour > 0xFFFFFF) {
            return std::nullopt;
        }
    }
    return colour;
}

LoadedColourScheme loadColourScheme(const ProfileFile& colourFile) {
    LoadedColourScheme loaded;
    loaded.number = colourFile.readInt(kSection, kNumberKey, 0);
    const QString suffix = QString::number(loaded.number);
    const ColourScheme defaults;
    for (const ColourKey& key : kColourKeys) {
        const QString value = untilFirstNul(colourFile.readString(
            kSection, QString(key.prefix + suffix), QStringView(), kStringBuffer));
        loaded.colours.*key.member = parseColourValue(value).value_or(defaults.*key.member);
    }
    return loaded;
}

bool storeColourSchemeNumber(const ProfileFile& colourFile, int number) {
    return colourFile.writeString(kSection, kNumberKey, QString::number(number));
}

}  // namespace voxen

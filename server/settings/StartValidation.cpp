#include "server/settings/StartValidation.h"

#include "common/AsciiDigits.h"

namespace voxen {

namespace {

// Far beyond every box's range, so a long run of digits is refused as out of range.
constexpr qint64 kSaturation = qint64{1} << 40;

}  // namespace

std::optional<StartValues> validateStart(const SettingsTexts& texts) {
    std::array<qint64, kSettingsBoxes.size()> values{};
    for (std::size_t i = 0; i < kSettingsBoxes.size(); ++i) {
        const BoxSetting& box = kSettingsBoxes[i];
        const auto value = asciiDigitsValue(texts.*box.text, kSaturation);
        if (!value || !box.accepts(*value)) {
            return std::nullopt;
        }
        values[i] = *value;
    }
    const auto value = [&values](SettingsBox box) { return values[static_cast<std::size_t>(box)]; };
    // Every box but Port passed a range that fits an int.
    const auto bounded = [&value](SettingsBox box) { return static_cast<int>(value(box)); };
    return StartValues{value(SettingsBox::Port), bounded(SettingsBox::Connection),
                       bounded(SettingsBox::Observe), bounded(SettingsBox::ClientMax),
                       bounded(SettingsBox::StrMax)};
}

}  // namespace voxen

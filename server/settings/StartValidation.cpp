#include "server/settings/StartValidation.h"

#include <algorithm>

namespace voxen {

namespace {

constexpr qint64 kSaturation = qint64{1} << 40;

}  // namespace

std::optional<qint64> parseWholeDecimal(QStringView text) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        value = std::min(kSaturation, value * 10 + (c.unicode() - u'0'));
    }
    return value;
}

std::optional<StartValues> validateStart(const SettingsTexts& texts) {
    std::array<qint64, kSettingsBoxes.size()> values{};
    for (std::size_t i = 0; i < kSettingsBoxes.size(); ++i) {
        const BoxSetting& box = kSettingsBoxes[i];
        const auto value = parseWholeDecimal(texts.*box.text);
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

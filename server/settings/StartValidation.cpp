#include "server/settings/StartValidation.h"

#include <algorithm>

namespace voxen {

namespace {

constexpr qint64 kSaturation = qint64{1} << 40;

bool within(qint64 value, int low, int high) {
    return value >= low && value <= high;
}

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
    const auto port = parseWholeDecimal(texts.port);
    const auto connection = parseWholeDecimal(texts.connection);
    const auto observe = parseWholeDecimal(texts.observe);
    const auto clientMax = parseWholeDecimal(texts.clientMax);
    const auto strMax = parseWholeDecimal(texts.strMax);
    if (!port || !connection || !observe || !clientMax || !strMax) {
        return std::nullopt;
    }
    if (!within(*connection, 500, 9000) || !within(*observe, 1, 30) || !within(*clientMax, 2, 20) ||
        !within(*strMax, 150, 500)) {
        return std::nullopt;
    }
    return StartValues{*port, static_cast<int>(*connection), static_cast<int>(*observe),
                       static_cast<int>(*clientMax), static_cast<int>(*strMax)};
}

}  // namespace voxen

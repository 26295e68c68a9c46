#pragma once

#include <QStringView>

#include <optional>

namespace voxen {

// The value of a text made only of ASCII digits, leading zeros allowed, saturating at ceiling (0 or
// more) so that a long run never overflows; nullopt for an empty text or any other character,
// full-width digits included.
std::optional<qint64> asciiDigitsValue(QStringView text, qint64 ceiling);

}  // namespace voxen

#include "common/AsciiDigits.h"

namespace voxen {

std::optional<qint64> asciiDigitsValue(QStringView text, qint64 ceiling) {
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const int digit = c.unicode() - u'0';
        // Compared before adding, so that no ceiling can make the sum overflow.
        const bool beyond = value > ceiling / 10 || value * 10 > ceiling - digit;
        value = beyond ? ceiling : value * 10 + digit;
    }
    return value;
}

}  // namespace voxen

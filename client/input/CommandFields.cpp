#include "client/input/CommandFields.h"

#include "common/AsciiDigits.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace voxen::command_fields {

namespace {

// ASCII digits with a value from 1 to highest; long runs of leading zeros included.
std::optional<int> slotNumber(QStringView field, int highest) {
    const std::optional<qint64> value = asciiDigitsValue(field, qint64{highest} + 1);
    if (!value || *value < 1 || *value > highest) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

}  // namespace

std::optional<PrivateCommand> parsePrivateCommand(QStringView text) {
    const qsizetype first = text.indexOf(u' ');
    if (first < 0) {
        return std::nullopt;
    }
    const qsizetype second = text.indexOf(u' ', first + 1);
    if (second < 0) {
        return std::nullopt;
    }
    const std::optional<int> receiver =
        slotNumber(text.mid(first + 1, second - first - 1), kHighestAddressableSlot);
    if (!receiver) {
        return std::nullopt;
    }
    return PrivateCommand{*receiver, text.mid(second + 1).toString()};
}

std::optional<int> parseFlooredNumber(QStringView text) {
    static const QRegularExpression decimal(
        QStringLiteral("^([+-]?)(?:([0-9]+)(?:\\.([0-9]*))?|\\.([0-9]+))$"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const bool negative = match.capturedView(1) == u"-";
    const QStringView whole = match.capturedView(2);
    const QStringView fraction =
        match.hasCaptured(4) ? match.capturedView(4) : match.capturedView(3);
    // Past this the value cannot fit; clamping keeps the arithmetic small.
    constexpr qint64 kBeyond = qint64{1} << 32;
    const qint64 magnitude = asciiDigitsValue(whole, kBeyond).value_or(0);  // ".5" has no digits
    const bool hasFraction =
        std::any_of(fraction.begin(), fraction.end(), [](QChar c) { return c != u'0'; });
    const qint64 floor = negative ? -(magnitude + (hasFraction ? 1 : 0)) : magnitude;
    if (floor < std::numeric_limits<int>::min() || floor > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(floor);
}

}  // namespace voxen::command_fields

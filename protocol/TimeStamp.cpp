#include "protocol/TimeStamp.h"

namespace voxen::wire {

namespace {

char tens(int value) {
    return static_cast<char>('0' + value / 10);
}
char units(int value) {
    return static_cast<char>('0' + value % 10);
}

std::optional<int> twoDigits(QByteArrayView bytes) {
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(bytes[0]) || !digit(bytes[1])) {
        return std::nullopt;
    }
    return (bytes[0] - '0') * 10 + (bytes[1] - '0');
}

}  // namespace

TimeStamp timeStamp(QTime time) {
    const int h = time.hour();
    const int m = time.minute();
    return {{tens(h), units(h), ':', tens(m), units(m), ' '}};
}

std::optional<QTime> parseTimeStamp(QByteArrayView bytes) {
    if (bytes.size() < kTimeStampSize || bytes[2] != ':' || bytes[5] != ' ') {
        return std::nullopt;
    }
    const auto hour = twoDigits(bytes.first(2));
    const auto minute = twoDigits(bytes.sliced(3, 2));
    if (!hour || !minute || *hour > 23 || *minute > 59) {
        return std::nullopt;
    }
    return QTime(*hour, *minute);
}

}  // namespace voxen::wire

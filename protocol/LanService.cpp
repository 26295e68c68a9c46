#include "protocol/LanService.h"

#include "common/AsciiDigits.h"

#include <QString>

namespace voxen::lan {

namespace {

constexpr QByteArrayView kVersionKey = "txtvers";
constexpr QByteArrayView kVersion = "1";
constexpr QByteArrayView kUsersKey = "users";
constexpr QByteArrayView kMaxKey = "max";
constexpr QByteArrayView kStrMaxKey = "strmax";
// Far above any count a server has; a larger figure is no server's.
constexpr qint64 kValueCeiling = 1'000'000;

const QByteArray* valueOf(const TxtRecord& txt, QByteArrayView key) {
    for (const auto& [k, v] : txt) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            return &v;
        }
    }
    return nullptr;
}

std::optional<int> numberOf(const TxtRecord& txt, QByteArrayView key) {
    const QByteArray* value = valueOf(txt, key);
    if (!value) {
        return std::nullopt;
    }
    const auto number = asciiDigitsValue(QString::fromLatin1(*value), kValueCeiling);
    if (!number || *number >= kValueCeiling) {
        return std::nullopt;
    }
    return static_cast<int>(*number);
}

}  // namespace

TxtRecord serviceTxt(const ServerOccupancy& occupancy) {
    return {{kVersionKey.toByteArray(), kVersion.toByteArray()},
            {kUsersKey.toByteArray(), QByteArray::number(occupancy.users)},
            {kMaxKey.toByteArray(), QByteArray::number(occupancy.max)},
            {kStrMaxKey.toByteArray(), QByteArray::number(occupancy.strMax)}};
}

std::optional<ServerOccupancy> readServiceTxt(const TxtRecord& txt) {
    const QByteArray* version = valueOf(txt, kVersionKey);
    if (!version || *version != kVersion) {
        return std::nullopt;
    }
    const auto users = numberOf(txt, kUsersKey);
    const auto max = numberOf(txt, kMaxKey);
    const auto strMax = numberOf(txt, kStrMaxKey);
    if (!users || !max || !strMax) {
        return std::nullopt;
    }
    return ServerOccupancy{*users, *max, *strMax};
}

}  // namespace voxen::lan

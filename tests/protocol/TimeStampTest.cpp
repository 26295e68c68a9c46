#include "protocol/TimeStamp.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen::wire {
namespace {

TEST(WireTimeStamp, TwoDigitHourAndMinuteAndASpace) {
    const std::pair<QTime, QByteArray> cases[] = {
        {QTime(0, 0), "00:00 "}, {QTime(9, 5, 59), "09:05 "}, {QTime(23, 59), "23:59 "}};
    for (const auto& [time, stamp] : cases) {
        EXPECT_EQ(timeStamp(time).view(), stamp);
        EXPECT_EQ(parseTimeStamp(stamp), QTime(time.hour(), time.minute())) << stamp.constData();
    }
}

TEST(WireTimeStamp, ReadsOnlyAStampThatBeginsTheBytes) {
    const std::pair<QByteArray, std::optional<QTime>> cases[] = {
        {"10:17     Taro > x", QTime(10, 17)},
        {"10:17", std::nullopt},
        {"9:05 x", std::nullopt},
        {"10:1     Taro", std::nullopt},
        {"10-17 x", std::nullopt},
        {"10:17x", std::nullopt},
        {"24:00 x", std::nullopt},
        {"12:60 x", std::nullopt},
        {"a0:17 x", std::nullopt},
        {"pri;10:17 x", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [bytes, time] : cases) {
        EXPECT_EQ(parseTimeStamp(bytes), time) << bytes.constData();
    }
}

}  // namespace
}  // namespace voxen::wire

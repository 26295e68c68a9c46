#pragma once

#include <QByteArrayView>
#include <QTime>

#include <array>
#include <optional>

// "HH:MM " from the server's clock, which begins every line the server composes.
namespace voxen::wire {

inline constexpr qsizetype kTimeStampSize = 6;

// Held by value so that the relay stamps a line without an allocation.
struct TimeStamp {
    std::array<char, kTimeStampSize> bytes;
    QByteArrayView view() const { return {bytes.data(), qsizetype(bytes.size())}; }
};
TimeStamp timeStamp(QTime time);

// The time of the stamp that begins these bytes; nullopt when they do not begin with one.
std::optional<QTime> parseTimeStamp(QByteArrayView bytes);

}  // namespace voxen::wire

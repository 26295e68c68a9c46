#pragma once

#include <QString>
#include <QStringView>

// What fixing a private target says, exactly as the user sees it.
namespace voxen::targeting_texts {

inline constexpr QStringView kFixedBefore = u"プライベートメッセージをソケット";
inline constexpr QStringView kFixedAfter = u"で固定しました";

inline QString fixedTo(int slot) {
    return kFixedBefore + QString::number(slot) + kFixedAfter;
}

}  // namespace voxen::targeting_texts

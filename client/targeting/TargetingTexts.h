#pragma once

#include <QString>
#include <QStringView>

// What fixing a private target and addressing a slot say, exactly as the user sees it.
namespace voxen::targeting_texts {

inline constexpr QStringView kNoSuchSocket = u"*** 送信先のソケットが見つかりません ***";
inline constexpr QStringView kFixReleased = u"プライベートメッセージ送信の固定を解除しました";
inline constexpr QStringView kFixAlreadyReleased =
    u"すでにプライベートメッセージの固定は解除されています";

inline constexpr QStringView kFixedBefore = u"プライベートメッセージをソケット";
inline constexpr QStringView kFixedAfter = u"で固定しました";

inline QString fixedTo(int slot) {
    return kFixedBefore + QString::number(slot) + kFixedAfter;
}

}  // namespace voxen::targeting_texts

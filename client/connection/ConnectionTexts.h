#pragma once

#include <QStringView>

// What the client says about its connection, exactly as the user sees it.
namespace voxen::connection_texts {

inline constexpr QStringView kBadFormat = u"*** 書式が不正です ***";
inline constexpr QStringView kLineBreak = u"*** 改行は指定できません ***";
inline constexpr QStringView kBadPortLength = u"*** Portは1～9999までで指定してください ***";
inline constexpr QStringView kBadHost = u"*** Hostの設定が不正です ***";
inline constexpr QStringView kBadHandleName =
    u"*** Handle Nameは半角で8文字・全角で4文字以内で入力してください ***";

inline constexpr QStringView kHostLabel = u"Host -> ";
inline constexpr QStringView kPortLabel = u"Port -> ";
inline constexpr QStringView kHandleNameLabel = u"HN   -> ";
inline constexpr QStringView kConnecting = u"*** 接続しました 応答を待っています ***";
inline constexpr QStringView kConnectionError = u"*** 接続エラー ***";
inline constexpr QStringView kErrorBefore = u"*** Error(";
inline constexpr QStringView kErrorBetween = u"): ";
inline constexpr QStringView kErrorAfter = u" ***";
inline constexpr QStringView kDisconnected = u"*** 切断しました ***";

// What ConnectToServer reads for a missing key.
inline constexpr QStringView kPortPlaceholder = u"[Port]";
inline constexpr QStringView kHandleNamePlaceholder = u"[HandleName]";

}  // namespace voxen::connection_texts

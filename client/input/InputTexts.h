#pragma once

#include "client/targeting/TargetingTexts.h"

#include <QStringView>

// What the input line and the slash commands show, exactly as the user sees it.
namespace voxen::input_texts {

inline constexpr QStringView kUnrecognised =
    u"コマンドが認識されませんでした /?コマンドで確認してください";
inline constexpr QStringView kInvalidCommand = u"*** コマンドが不正です ***";
using targeting_texts::kNoSuchSocket;
inline constexpr QStringView kSendRefused = u"*** 接続エラーです。接続しなおしてください ***";
inline constexpr QStringView kNotShiftJis =
    u"*** Shift-JISで表せない文字は?として送信されました ***";

inline constexpr QStringView kColourSetBefore = u"*** 色の定義を";
inline constexpr QStringView kColourSetAfter = u"に設定しました ***";
inline constexpr QStringView kNextStart = u"*** 次回起動時から有効になります ***";

inline constexpr QStringView kFrontOn = u"参加者リストを常に手前に表示\"する\"に設定しました";
inline constexpr QStringView kFrontOff = u"参加者リストを常に手前に表示\"しない\"に設定しました";
inline constexpr QStringView kFlashOn = u"非アクティブ時の着信通知を\"する\"に設定しました";
inline constexpr QStringView kFlashOff = u"非アクティブ時の着信通知を\"しない\"に設定しました";
inline constexpr QStringView kHintOn = u"ヒントの表示を\"する\"に設定しました";
inline constexpr QStringView kHintOff = u"ヒントの表示を\"しない\"に設定しました";
inline constexpr QStringView kTimeOn = u"時間の表示を\"する\"に設定しました";
inline constexpr QStringView kTimeOff = u"時間の表示を\"しない\"に設定しました";

using targeting_texts::kFixAlreadyReleased;
using targeting_texts::kFixReleased;

// The status report, line by line: the text for "on" (or closed), then for "off".
inline constexpr QStringView kStateClosed = u"ソケット状態: 接続待機中";
inline constexpr QStringView kStateOpen = u"ソケット状態: 通信可能";
inline constexpr QStringView kStateHost = u"        Host: ";
inline constexpr QStringView kStatePort = u"        Port: ";
inline constexpr QStringView kStateHandleName = u"  HandleName: ";
inline constexpr QStringView kStateListShown = u"参加者リスト: 表示";
inline constexpr QStringView kStateListHidden = u"参加者リスト: 非表示";
inline constexpr QStringView kStateFrontOn = u"常に手前に表示: する";
inline constexpr QStringView kStateFrontOff = u"常に手前に表示: しない";
inline constexpr QStringView kStateFlashOn = u"非アクティブ時の着信通知: する";
inline constexpr QStringView kStateFlashOff = u"非アクティブ時の着信通知: しない";
inline constexpr QStringView kStateHintOn = u"ヒントの表示: する";
inline constexpr QStringView kStateHintOff = u"ヒントの表示: しない";
inline constexpr QStringView kStateTimeOn = u"時刻の表示  : する";
inline constexpr QStringView kStateTimeOff = u"時刻の表示  : しない";
inline constexpr QStringView kStateFixedTo = u"プライベートメッセージの固定: ソケット";
inline constexpr QStringView kStateNotFixed = u"プライベートメッセージの固定: なし";

}  // namespace voxen::input_texts

#pragma once

#include <QStringView>

// The client's own texts, exactly as the user sees them.
namespace voxen::client_texts {

inline constexpr QStringView kTitle = u"Voxen - Client";
inline constexpr QStringView kConnectPromptTitle =
    u"Voxen - Client ([Host[:Port[:HandleName]]]を入力後Enterで接続 []内省略可)";
inline constexpr QStringView kListTitle = u"参加者リスト";
inline constexpr QStringView kHelpTitle = u"Voxen - Client ヘルプ";

inline constexpr QStringView kAlreadyRunning = u"すでに起動されています。";

inline constexpr QStringView kClipboardRead = u"*** クリップボードからテキストを読み込みました ***";
inline constexpr QStringView kClipboardUnusable =
    u"*** クリップボードに有効なテキストがありません ***";
inline constexpr QStringView kReadingSettings = u"*** 設定値を読み込みます ***";
inline constexpr QStringView kEnterConnectCommand = u"*** 接続コマンドを入力してください ***";
inline constexpr QStringView kNotSet = u"未設定";
// A settings write failed; what it was for did not happen.
inline constexpr QStringView kSaveFailed = u"*** 設定を保存できませんでした ***";

// Accessible names, by which screen readers and GUI tests find the widgets.
inline constexpr QStringView kConversationName = u"会話";
inline constexpr QStringView kInputName = u"入力";
inline constexpr QStringView kMultiLineInputName = u"複数行入力";
inline constexpr QStringView kParticipantsName = u"参加者";

}  // namespace voxen::client_texts

#pragma once

#include <QStringView>

// What opening a conversation log says, exactly as the user sees it.
namespace voxen::log_texts {

inline constexpr QStringView kQuestionTitle = u"/log Command";
inline constexpr QStringView kErrorBefore = u"Error(";
inline constexpr QStringView kErrorAfter = u"):";
inline constexpr QStringView kOpenFolder = u"カレントフォルダを開きますか？";

inline constexpr QStringView kNoFileNamed = u"ファイルが指定されてません";
inline constexpr QStringView kFileNotFound = u"ファイルが見つかりません";
inline constexpr QStringView kPathNotFound = u"パスが見つかりません";
inline constexpr QStringView kUnclearCause = u"原因不明のエラーです。";

}  // namespace voxen::log_texts

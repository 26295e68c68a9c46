#pragma once

#include <QString>
#include <QStringView>

// The main window's titles and the multi-line box's length question, exactly as the user sees
// them.
namespace voxen::title_texts {

inline constexpr QStringView kHintBefore = u"Voxen - Client (";
inline constexpr QStringView kHintAfter = u")";
inline constexpr QStringView kMultiLineTyping = u"Voxen - Client Ctrl+Mで1行入力 Shift+Enterで送信";

inline constexpr QStringView kOneLineHint = u"Ctrl+Mで複数行入力 Enterで送信";
inline constexpr QStringView kMultiLineHint = u"Ctrl+Mで1行入力 Shift+Enterで送信";
inline constexpr QStringView kConversationHint = u"Shift+矢印キーで文字選択 Ctrl+Cで選択範囲コピー";
inline constexpr QStringView kListHint = u"ダブルクリックかEnterで/pコマンド挿入";

inline QString hint(QStringView text) {
    return kHintBefore + text + kHintAfter;
}

inline QString fixedStatus(int slot) {
    return u"Voxen - Client ***プライベートメッセージをソケット" + QString::number(slot) +
           u"で固定しています***";
}

inline QString overLength(int limit) {
    const QString m = QString::number(limit);
    return u"Voxen - Client ***テキストが" + m + u"文字を超えています " + m +
           u"文字以降の文字列は無視されます***";
}

inline QString overLengthQuestion(int limit) {
    const QString m = QString::number(limit);
    return u"テキストが" + m + u"文字を超えています。\r\n" + m +
           u"文字以降のテキストは無視されます。\r\n送信しますか？";
}

}  // namespace voxen::title_texts

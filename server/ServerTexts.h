#pragma once

#include <QStringView>

// The server's own texts, exactly as the operator sees them.
namespace voxen::server_texts {

inline constexpr QStringView kTitle = u"Voxen - Server";
// Followed by the host name: the name the server goes by on the local network.
inline constexpr QStringView kServiceNamePrefix = u"Voxen - Server on ";
// Around the reason the headless server gives at start-up for not being announced.
inline constexpr QStringView kAnnounceUnavailableBefore = u"*** LANにサーバを告知できません (";
inline constexpr QStringView kAnnounceUnavailableAfter = u") ***";

inline constexpr QStringView kAlreadyRunning = u"すでに起動されています。";
inline constexpr QStringView kInvalidSettings =
    u"設定値が不正です。\r設定できる数値の範囲を確認してください。";
inline constexpr QStringView kPortInUse = u"ポートが使用中です";

inline constexpr QStringView kAskForcedDisconnect = u"強制切断してもよろしいですか？";
inline constexpr QStringView kAskShutdown = u"サーバを終了しますか？";
inline constexpr QStringView kAskCopyIp = u"クリップボードにIPをコピーしますか？";
inline constexpr QStringView kYes = u"はい(&Y)";
inline constexpr QStringView kNo = u"いいえ(&N)";
inline constexpr QStringView kInvalidOperation = u"不正な操作です";

inline constexpr QStringView kUserStatusInitial = u"Shift+左クリックでクライアントの状態表示";
inline constexpr QStringView kIpInitial = u"000.000.000.000";

inline constexpr QStringView kTrayMenuTitle = u"メニュー";
inline constexpr QStringView kShowWindowItem = u"フォームを表示する(&S)";
inline constexpr QStringView kHideWindowItem = u"フォームを非表示にする(&H)";
inline constexpr QStringView kCopyIpItem = u"IPをクリップボードにコピー(&C)";
inline constexpr QStringView kExitItem = u"終了(&X)";

// Hints, shown in the title while the mouse is over their elements.
inline constexpr QStringView kIpHint =
    u"現在のIPアドレス この値はクライアントに通知する必要があります";
inline constexpr QStringView kPortHint =
    u"使用するPort この値はクライアントに通知する必要があります";
inline constexpr QStringView kClientMaxHint = u"クライアントの最大接続数 2～20以内で設定";
inline constexpr QStringView kStrMaxHint =
    u"最大発言文字数 150～500以内で設定 \"文字数\"であることに注意";
inline constexpr QStringView kConnectHint = u"クライアント情報を受信するまでの待機時間を設定";
inline constexpr QStringView kObserveHint = u"不正アクセス監視間隔 チェックをはずすと監視しない";
inline constexpr QStringView kErrorLogHint =
    u"接続エラーのログをファイルに書き出したい場合はチェック";
inline constexpr QStringView kStartHint = u"サーバ開始!";
inline constexpr QStringView kRosterHint =
    u"ダブルクリックで強制切断 Shift+Clickでクライアントの状態確認";
inline constexpr QStringView kStatusLineHint = u"クライアントの状態を表示";
inline constexpr QStringView kLogHint = u"接続エラーを表示";

// Captions of the window's elements.
inline constexpr QStringView kSettingsFrameCaption = u"設定";
inline constexpr QStringView kIpCaption = u"Host IP：";
inline constexpr QStringView kPortCaption = u"Port(1～9999)：";
inline constexpr QStringView kClientMaxCaption = u"最大接続数(2～20)：";
inline constexpr QStringView kStrMaxCaption = u"最大発言文字数(150～500)：";
inline constexpr QStringView kTimeoutFrameCaption = u"タイムアウト処理";
inline constexpr QStringView kConnectCaption = u"接続時(500～9000)：";
inline constexpr QStringView kMillisecondsCaption = u"ミリ秒";
inline constexpr QStringView kObserveCaption = u"監視間隔(1～20)：";
inline constexpr QStringView kMinutesCaption = u"分";
inline constexpr QStringView kStartCaption = u"Start!";
inline constexpr QStringView kClientsFrameCaption = u"クライアント管理";
inline constexpr QStringView kErrorFrameCaption = u"エラー出力";
inline constexpr QStringView kErrorLogCaption = u"errファイルに書き出す";

}  // namespace voxen::server_texts

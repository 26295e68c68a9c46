#include "server/settings/ServerHints.h"

#include "server/ServerTexts.h"

#include <QString>

#include <array>
#include <utility>

namespace voxen {

namespace {

constexpr QStringView kIpHint = u"現在のIPアドレス この値はクライアントに通知する必要があります";
constexpr QStringView kPortHint = u"使用するPort この値はクライアントに通知する必要があります";
constexpr QStringView kClientMaxHint = u"クライアントの最大接続数 2～20以内で設定";
constexpr QStringView kStrMaxHint = u"最大発言文字数 150～500以内で設定 \"文字数\"であることに注意";
constexpr QStringView kConnectHint = u"クライアント情報を受信するまでの待機時間を設定";
constexpr QStringView kObserveHint = u"不正アクセス監視間隔 チェックをはずすと監視しない";

constexpr std::array<std::pair<QStringView, QStringView>, 17> kHints{{
    {u"lblIP", kIpHint},
    {u"txtIP", kIpHint},
    {u"lblPort", kPortHint},
    {u"txtPort", kPortHint},
    {u"lblClientMax", kClientMaxHint},
    {u"txtClientMax", kClientMaxHint},
    {u"lblstrMax", kStrMaxHint},
    {u"txtstrMax", kStrMaxHint},
    {u"Label1", kConnectHint},
    {u"txtConnect", kConnectHint},
    {u"chkObserve", kObserveHint},
    {u"txtObserve", kObserveHint},
    {u"chkErrorLog", u"接続エラーのログをファイルに書き出したい場合はチェック"},
    {u"cmdStart", u"サーバ開始!"},
    {u"lstEntry", u"ダブルクリックで強制切断 Shift+Clickでクライアントの状態確認"},
    {u"txtUser", u"クライアントの状態を表示"},
    {u"txtError", u"接続エラーを表示"},
}};

}  // namespace

QStringView serverHintFor(QStringView elementName) {
    for (const auto& [name, hint] : kHints) {
        if (name == elementName) {
            return hint;
        }
    }
    return {};
}

QString titleWithHint(QStringView hint) {
    return server_texts::kTitle + u" (" + hint + u")";
}

}  // namespace voxen

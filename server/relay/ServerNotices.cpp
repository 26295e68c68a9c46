#include "server/relay/ServerNotices.h"

namespace voxen::notices {

namespace {

QString framed(QStringView before, int slot, QStringView after) {
    return u"*** " + before + QString::number(slot) + after + u" ***";
}

QString framed(QStringView before, int first, QStringView middle, int second, QStringView after) {
    return u"*** " + before + QString::number(first) + middle + QString::number(second) + after +
           u" ***";
}

}  // namespace

QString socketAssigned(int slot) {
    return framed(u"ソケット", slot, u"に割り当てました");
}

QString socketClosed(int slot) {
    return framed(u"ソケット", slot, u"を閉じました");
}

QString sameAddress(int existing, int slot) {
    return framed(u"ソケット", existing, u"と同一のIPです ソケット", slot, u"を強制的に閉じました");
}

QString sameHandleName(int existing, int slot) {
    return framed(u"ソケット", existing, u"と同一のHNです ソケット", slot, u"を強制的に閉じました");
}

QString watchdogClosed(int slot) {
    return framed(u"不正アクセス監視機能によって不正アクセスと思われるソケット", slot,
                  u"が強制的に閉じられました");
}

QString adminClosedUnregistered(int slot) {
    return framed(u"サーバ管理機能によって不正アクセスと思われるソケット", slot,
                  u"が強制的に閉じられました");
}

QString adminClosed(int slot) {
    return framed(u"サーバ管理機能によってソケット", slot, u"が強制的に閉じられました");
}

QString serverDown() {
    return QStringLiteral("*** サーバが落とされました ***");
}

QString lengthInvalid(int slot) {
    return framed(u"文字列の長さが不正です 不正アクセスと思われるソケット", slot,
                  u"を強制的に閉じました");
}

QString privateWithoutSeparator(int slot) {
    return framed(u"制御コマンドが見つかりません 不正アクセスと思われるソケット", slot,
                  u"を強制的に閉じました");
}

QString registrationWithoutSeparator(int slot) {
    return framed(u"クライアント情報が見つかりません 不正アクセスと思われるソケット", slot,
                  u"を強制的に閉じました");
}

QString unknownCommand(int slot) {
    return framed(u"制御コマンドが見つかりません 不正文字列を受信しました ソケット", slot,
                  u"を強制的に閉じます");
}

QString clientMaxReached(const QString& clientMaxAsEntered) {
    return u"*** クライアント数の最大値は " + clientMaxAsEntered + u" です ***";
}

QString endpointError(int number, const QString& description) {
    return u"*** Error(" + QString::number(number) + u"): " + description + u" ***";
}

}  // namespace voxen::notices

#include "platform/SocketErrorText.h"

#include "platform/SocketEndpoint.h"

namespace voxen {

QString socketErrorText(int number) {
    switch (number) {
        case SocketErrorNumber::InvalidArgument:
            return QStringLiteral("無効な引数が指定されました");
        case SocketErrorNumber::AddressInUse:
            return QStringLiteral("アドレスは既に使用されています");
        case SocketErrorNumber::AddressNotAvailable:
            return QStringLiteral("要求されたアドレスを割り当てられません");
        case SocketErrorNumber::ConnectionAborted:
            return QStringLiteral("接続が中断されました");
        case SocketErrorNumber::ConnectionReset:
            return QStringLiteral("接続がリセットされました");
        case SocketErrorNumber::SendBacklogExceeded:
            return QStringLiteral("送信バッファがいっぱいです");
        case SocketErrorNumber::TimedOut:
            return QStringLiteral("接続がタイムアウトしました");
        case SocketErrorNumber::ConnectionRefused:
            return QStringLiteral("接続が拒否されました");
        case SocketErrorNumber::HostNotFound:
            return QStringLiteral("ホストが見つかりません");
        default:
            return QStringLiteral("ネットワークエラーが発生しました");
    }
}

QString invalidPortDescription(qint64 port) {
    return QStringLiteral("ポート番号 %1 は 0 から 65535 の範囲外です").arg(port);
}

QString sendBacklogDescription(qint64 cap) {
    return QStringLiteral("送信待ちのデータが %1 バイトを超えました（相手が受信していません）")
        .arg(cap);
}

}  // namespace voxen

#include "server/admin/SlotStateText.h"

namespace voxen {

namespace {

QStringView stateText(SocketState state) {
    switch (state) {
        case SocketState::Closed:
            return u"は閉じています";
        case SocketState::Open:
            return u"は開いています";
        case SocketState::Listening:
            return u"は接続要求を待っています";
        case SocketState::ConnectionPending:
            return u"は接続がペンディング状態です";
        case SocketState::ResolvingHost:
            return u"はホストの解決処理中です";
        case SocketState::HostResolved:
            return u"はホストの解決が完了しました";
        case SocketState::Connecting:
            return u"は接続処理中です";
        case SocketState::Connected:
            return u"は通信可能状態です";
        case SocketState::Error:
            return u"はエラー状態です";
        case SocketState::Closing:
            break;
    }
    return u"の状態が取得できません";
}

}  // namespace

QString slotStateText(int slot, SocketState state) {
    return u"ソケット" + QString::number(slot) + stateText(state);
}

QString slotAlreadyClosedText(int slot) {
    return u"ソケット" + QString::number(slot) + u"はすでに閉じています。";
}

}  // namespace voxen

#pragma once

#include "platform/SocketEndpoint.h"

#include <QString>

namespace voxen {

// What the status line says of a slot's endpoint: "ソケット" + slot + the text of its state.
QString slotStateText(int slot, SocketState state);

// "ソケット" + slot + "はすでに閉じています。"
QString slotAlreadyClosedText(int slot);

}  // namespace voxen

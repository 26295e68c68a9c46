#include "client/targeting/InputTargetingPorts.h"

#include "client/connection/ClientConnection.h"
#include "client/input/InputContext.h"
#include "client/input/InputSurface.h"
#include "client/render/Conversation.h"

namespace voxen {

bool InputTargetingPorts::isSlotOpen(int slot) const {
    return m_context.connection.roster().isOpen(slot);
}

void InputTargetingPorts::showNotice(QStringView text) {
    m_context.conversation.showNotice(text);
}

bool InputTargetingPorts::isTitleFree() const {
    return m_context.surface.isTitleFree();
}

}  // namespace voxen

#include "client/input/FixedTarget.h"

#include "client/input/CommandFields.h"
#include "client/input/InputContext.h"
#include "client/input/InputTexts.h"
#include "client/render/Conversation.h"

namespace voxen {

namespace texts = input_texts;

int FixedTarget::slot() const {
    return m_context.settings.read(client_settings::kFixedTarget);
}

void FixedTarget::release() {
    if (slot() == 0) {
        m_context.conversation.showNotice(texts::kFixAlreadyReleased);
        return;
    }
    if (!m_context.settings.write(client_settings::kFixedTarget, 0)) {
        m_context.conversation.showNotice(texts::kSaveFailed);
        return;
    }
    m_context.conversation.showNotice(texts::kFixReleased);
    InputSurface& surface = m_context.surface;
    const InputBox box = surface.boxInUse();
    const command_fields::StrippedText stripped =
        command_fields::stripTargetPrefix(surface.text(box), surface.caret(box));
    surface.setText(box, stripped.text);
    surface.setCaret(box, stripped.caret);
    surface.setTitleFree(true);
    surface.showTitleStatus();
}

void FixedTarget::fixByCommand(QStringView /*number*/) {}

void FixedTarget::fixByShortcut(int /*slot*/, InputBox /*box*/) {}

}  // namespace voxen

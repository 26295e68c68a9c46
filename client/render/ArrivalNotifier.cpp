#include "client/render/ArrivalNotifier.h"

#include "client/ClientTexts.h"
#include "client/render/Conversation.h"
#include "client/render/LineComposer.h"
#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/RichTextView.h"

namespace voxen {

ArrivalNotifier::ArrivalNotifier(RichTextView& view, Conversation& conversation,
                                 DesktopEdges& desktop, ClientSettings settings)
    : m_conversation(conversation), m_desktop(desktop), m_settings(std::move(settings)) {
    connect(&view, &RichTextView::changed, this, &ArrivalNotifier::flash);
    m_conversation.setLineShown([this](const ComposedLine& line) { lineShown(line); });
}

ArrivalNotifier::~ArrivalNotifier() {
    m_conversation.setLineShown({});
}

bool ArrivalNotifier::userIsElsewhere() const {
    // The window is asked first: it is cheap, and while the user reads the conversation the
    // settings file need not be read at every line.
    return m_desktop.frontWindow() == FrontWindow::Other &&
           m_settings.isOn(client_settings::kFlash);
}

void ArrivalNotifier::flash() {
    if (userIsElsewhere()) {
        m_desktop.flashMainWindow();
    }
}

void ArrivalNotifier::lineShown(const ComposedLine& line) {
    // Only a line meant for this user alone is worth a notification; the flash tells of the rest.
    if (line.kind == LineKind::Private && userIsElsewhere()) {
        m_desktop.notifyMessage(client_texts::kTitle.toString(), plainText(line));
    }
}

}  // namespace voxen

#include "client/render/ArrivalNotifier.h"

#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/RichTextView.h"

namespace voxen {

ArrivalNotifier::ArrivalNotifier(RichTextView& view, DesktopEdges& desktop, ClientSettings settings)
    : m_desktop(desktop), m_settings(std::move(settings)) {
    connect(&view, &RichTextView::changed, this, &ArrivalNotifier::notify);
}

void ArrivalNotifier::notify() {
    // The window is asked first: it is cheap, and while the user reads the conversation the
    // settings file need not be read at every line.
    if (m_desktop.frontWindow() != FrontWindow::Other) {
        return;
    }
    if (m_settings.isOn(client_settings::kFlash)) {
        m_desktop.flashMainWindow();
    }
}

}  // namespace voxen

#include "client/links/LinkOpener.h"

#include "client/links/AddressPolicy.h"
#include "client/links/LinkClick.h"
#include "client/links/LinkTexts.h"
#include "client/render/Conversation.h"
#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/RichTextView.h"

namespace voxen {

void openLink(DesktopEdges& desktop, Conversation& conversation, const QString& address) {
    const AddressDecision decision = decideAddress(address);
    switch (decision.verdict) {
        case AddressDecision::Verdict::Open:
            desktop.open(decision.url);
            break;
        case AddressDecision::Verdict::TooLong:
            conversation.showNotice(link_texts::kAddressTooLong);
            break;
        case AddressDecision::Verdict::Refused:
            break;
    }
}

LinkOpener::LinkOpener(RichTextView& view, const LinkTable& links, DesktopEdges& desktop,
                       Conversation& conversation)
    : QObject(&view),
      m_view(view),
      m_links(links),
      m_desktop(desktop),
      m_conversation(conversation) {
    connect(&view, &RichTextView::mouseReleased, this,
            [this](Qt::MouseButton button) { clicked(button); });
}

void LinkOpener::clicked(Qt::MouseButton button) {
    const ViewClick click{button, m_view.caret(), m_view.selectionLength()};
    if (const std::optional<LinkEntry> link = linkAtClick(m_links, click)) {
        openLink(m_desktop, m_conversation, m_view.textSlice(link->start, link->length));
    }
}

}  // namespace voxen

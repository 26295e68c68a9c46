#include "client/links/LinkOpener.h"

#include "client/links/AddressPolicy.h"
#include "client/links/LinkClick.h"
#include "client/links/LinkTexts.h"
#include "client/render/Conversation.h"
#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/RichTextView.h"

namespace voxen {

void openLinks(DesktopEdges& desktop, Conversation& conversation, const QStringList& urls) {
    bool tooLong = false;
    for (const QString& text : urls) {
        const AddressDecision decision = decideAddress(text);
        if (decision.verdict == AddressDecision::Verdict::Open) {
            desktop.open(decision.url);
        }
        tooLong = tooLong || decision.verdict == AddressDecision::Verdict::TooLong;
    }
    // Once for the click, however many addresses lay under it.
    if (tooLong) {
        conversation.showNotice(link_texts::kAddressTooLong);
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
    openLinks(m_desktop, m_conversation, linksAtClick(m_links, click));
}

}  // namespace voxen

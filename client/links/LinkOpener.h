#pragma once

#include <QObject>
#include <QStringList>

namespace voxen {

class Conversation;
class DesktopEdges;
class LinkTable;
class RichTextView;

// Each address as a URL of its own scheme, with the desktop's default handler, once the address
// policy lets it go; never through a shell. A failure is ignored and the rest are still tried.
// Addresses too long to open are told in the conversation.
void openLinks(DesktopEdges& desktop, Conversation& conversation, const QStringList& urls);

// Opens the addresses under a click in the conversation view.
class LinkOpener final : public QObject {
public:
    LinkOpener(RichTextView& view, const LinkTable& links, DesktopEdges& desktop,
               Conversation& conversation);

private:
    void clicked(Qt::MouseButton button);

    RichTextView& m_view;
    const LinkTable& m_links;
    DesktopEdges& m_desktop;
    Conversation& m_conversation;
};

}  // namespace voxen

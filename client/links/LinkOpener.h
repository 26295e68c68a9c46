#pragma once

#include <QObject>
#include <QString>

namespace voxen {

class Conversation;
class DesktopEdges;
class LinkTable;
class RichTextView;

// The address as a URL of its own scheme, with the desktop's default handler, once the address
// policy lets it go; never through a shell. One too long to open is told in the conversation.
void openLink(DesktopEdges& desktop, Conversation& conversation, const QString& address);

// Opens the newest address under a click in the conversation view, its characters as the view
// shows them.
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

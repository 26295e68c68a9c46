#pragma once

#include <QObject>
#include <QStringList>

namespace voxen {

class DesktopEdges;
class LinkTable;
class RichTextView;

// Each address as a URL of its own scheme, with the desktop's default handler; never as a local
// file and never through a shell. A failure is ignored and the rest are still tried.
void openLinks(DesktopEdges& desktop, const QStringList& urls);

// Opens the newest address under a click in the conversation view, its characters as the view
// shows them.
class LinkOpener final : public QObject {
public:
    LinkOpener(RichTextView& view, const LinkTable& links, DesktopEdges& desktop);

private:
    void clicked(Qt::MouseButton button);

    RichTextView& m_view;
    const LinkTable& m_links;
    DesktopEdges& m_desktop;
};

}  // namespace voxen

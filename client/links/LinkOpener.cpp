#include "client/links/LinkOpener.h"

#include "client/links/LinkClick.h"
#include "platform/desktop/DesktopEdges.h"
#include "platform/richtext/RichTextView.h"

#include <QUrl>

namespace voxen {

void openLinks(DesktopEdges& desktop, const QStringList& urls) {
    for (const QString& text : urls) {
        const QUrl url(text, QUrl::TolerantMode);
        if (!url.isLocalFile()) {
            desktop.open(url);
        }
    }
}

LinkOpener::LinkOpener(RichTextView& view, const LinkTable& links, DesktopEdges& desktop)
    : QObject(&view), m_view(view), m_links(links), m_desktop(desktop) {
    connect(&view, &RichTextView::mouseReleased, this,
            [this](Qt::MouseButton button) { clicked(button); });
}

void LinkOpener::clicked(Qt::MouseButton button) {
    const ViewClick click{button, m_view.caret(), m_view.selectionLength()};
    if (const std::optional<LinkEntry> link = linkAtClick(m_links, click)) {
        openLinks(m_desktop, {m_view.textSlice(link->start, link->length)});
    }
}

}  // namespace voxen

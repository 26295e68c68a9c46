#include "client/links/LinkClick.h"

#include <algorithm>

namespace voxen {

QStringList linksAtClick(const LinkTable& links, const ViewClick& click) {
    QStringList urls;
    if (click.button != Qt::LeftButton || click.selectionLength != 0) {
        return urls;
    }
    // The last two characters of an address do not react.
    const qint64 p = click.caret + 1;
    const std::vector<LinkEntry>& entries = links.entries();
    std::for_each(entries.rbegin(), entries.rend(), [&](const LinkEntry& entry) {
        if (entry.start + 1 <= p && p <= entry.end - 1) {
            urls.append(entry.url);
        }
    });
    return urls;
}

}  // namespace voxen

#include "client/links/LinkClick.h"

namespace voxen {

std::optional<LinkEntry> linkAtClick(const LinkTable& links, const ViewClick& click) {
    if (click.button != Qt::LeftButton || click.selectionLength != 0) {
        return std::nullopt;
    }
    // The last two characters of an address do not react.
    const qint64 p = click.caret + 1;
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const LinkEntry entry = links.at(i);
        if (entry.start + 1 <= p && p <= entry.end() - 1) {
            return entry;
        }
    }
    return std::nullopt;
}

}  // namespace voxen

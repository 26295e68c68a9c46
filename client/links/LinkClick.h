#pragma once

#include "client/render/LinkTable.h"

#include <Qt>

#include <optional>

namespace voxen {

// A mouse button released over the conversation view; the caret already reflects the click.
struct ViewClick {
    Qt::MouseButton button = Qt::NoButton;
    qint64 caret = 0;
    qint64 selectionLength = 0;
};

// The address a click opens: only a left click that selected nothing, and of the addresses whose
// first character up to its third-last holds the caret, the newest, so that addresses nested in
// one another open one at a time.
std::optional<LinkEntry> linkAtClick(const LinkTable& links, const ViewClick& click);

}  // namespace voxen

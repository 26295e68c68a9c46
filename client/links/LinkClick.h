#pragma once

#include "client/render/LinkTable.h"

#include <QStringList>
#include <Qt>

namespace voxen {

// A mouse button released over the conversation view; the caret already reflects the click.
struct ViewClick {
    Qt::MouseButton button = Qt::NoButton;
    qint64 caret = 0;
    qint64 selectionLength = 0;
};

// The addresses a click opens, newest first: only a left click that selected nothing, and every
// address whose first character up to its third-last holds the caret, overlapping ones included.
QStringList linksAtClick(const LinkTable& links, const ViewClick& click);

}  // namespace voxen

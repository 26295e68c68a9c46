#include "platform/richtext/AppendingLayout.h"

#include <QTextBlock>
#include <QTextDocument>

namespace voxen {

void AppendingLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    // A change that ends on the break before the last paragraph moved where that paragraph
    // starts, so counting it as changed only lays out and repaints what did change.
    if (from + charsRemoved + charsAdded == document()->lastBlock().position()) {
        ++charsAdded;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

}  // namespace voxen

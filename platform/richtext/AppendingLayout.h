#pragma once

#include <QPlainTextDocumentLayout>

namespace voxen {

// A plain-text layout that repaints only the new paragraphs of a document that grows at its end.
// The base layout repaints the whole view unless the change reaches into the last paragraph,
// and a line added before the final empty paragraph ends one character short of it.
class AppendingLayout final : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};

}  // namespace voxen

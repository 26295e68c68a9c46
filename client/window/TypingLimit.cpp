#include "client/window/TypingLimit.h"

#include "client/title/OneLineLimit.h"

#include <QLineEdit>

#include <algorithm>

namespace voxen {

TypingLimit::TypingLimit(QLineEdit* box) : QObject(box), m_box(box), m_limit(kLeastOneLineLimit) {
    m_box->setMaxLength(m_limit);
    connect(m_box, &QLineEdit::textChanged, this, &TypingLimit::textChanged);
}

void TypingLimit::setLimit(int limit) {
    m_limit = limit;
    allow(std::max(m_limit, static_cast<int>(m_box->text().size())));
}

void TypingLimit::setText(const QString& text) {
    const int length = std::max(m_limit, static_cast<int>(text.size()));
    // Raised first, since the line edit cuts what it is given to its maxLength.
    if (length > m_box->maxLength()) {
        m_box->setMaxLength(length);
    }
    m_box->setText(text);
    allow(length);
}

// Setting maxLength sets the text again, which moves the caret to the end and drops the
// selection; both are put back. It never cuts here: length is never below the text's.
void TypingLimit::allow(int length) {
    if (m_box->maxLength() == length) {
        return;
    }
    const int caret = m_box->cursorPosition();
    const int start = m_box->selectionStart();
    const int selected = m_box->selectionLength();
    m_box->setMaxLength(length);
    if (start < 0) {
        m_box->setCursorPosition(caret);
    } else if (caret == start) {
        m_box->setSelection(start + selected, -selected);
    } else {
        m_box->setSelection(start, selected);
    }
}

void TypingLimit::textChanged() {
    if (m_box->text().size() <= m_limit) {
        allow(m_limit);
    }
}

}  // namespace voxen

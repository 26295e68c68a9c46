#include "client/window/InputEventFilter.h"

#include "client/input/InputKeys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace voxen {

InputEventFilter::InputEventFilter(InputKeys& keys, QWidget* oneLine, QWidget* multiLine,
                                   QWidget* view)
    : QObject(oneLine), m_keys(keys), m_oneLine(oneLine), m_multiLine(multiLine), m_view(view) {
    for (QWidget* widget : {oneLine, multiLine, view}) {
        widget->installEventFilter(this);
    }
}

bool InputEventFilter::eventFilter(QObject* watched, QEvent* event) {
    const bool isBox = watched == m_oneLine || watched == m_multiLine;
    if (!isBox && watched != m_view) {
        return false;
    }
    const InputBox box = watched == m_oneLine ? InputBox::OneLine : InputBox::MultiLine;
    bool& composing = m_composing[box == InputBox::OneLine ? 0 : 1];
    switch (event->type()) {
        case QEvent::InputMethod:
            if (isBox) {
                composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
            }
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            const KeyStroke stroke{key->key(), key->modifiers(), key->nativeScanCode(),
                                   isBox && composing};
            if (!isBox) {
                return event->type() == QEvent::KeyPress && m_keys.viewKeyPressed(stroke);
            }
            if (event->type() == QEvent::KeyRelease) {
                m_keys.keyReleased(box, stroke);
                return false;
            }
            return m_keys.keyPressed(box, stroke);
        }
        case QEvent::FocusIn:
            if (isBox) {
                m_keys.boxFocused();
            }
            return false;
        default:
            return false;
    }
}

}  // namespace voxen

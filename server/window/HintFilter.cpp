#include "server/window/HintFilter.h"

#include <QEvent>
#include <QWidget>

namespace voxen {

HintFilter::HintFilter(QObject* parent, std::function<void(QStringView)> onHover)
    : QObject(parent), m_onHover(std::move(onHover)) {}

void HintFilter::attach(QWidget* element, QStringView hint) {
    m_hints.insert(element, hint.toString());
    element->setMouseTracking(true);
    element->installEventFilter(this);
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.cend()) {
            m_onHover(*hint);
        }
    }
    return false;
}

}  // namespace voxen

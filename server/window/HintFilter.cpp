#include "server/window/HintFilter.h"

#include <QEvent>
#include <QWidget>

namespace voxen {

HintFilter::HintFilter(QObject* parent, std::function<void(QStringView)> onHover)
    : QObject(parent), m_onHover(std::move(onHover)) {}

void HintFilter::watch(QWidget* element) {
    element->setMouseTracking(true);
    element->installEventFilter(this);
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove) {
        m_onHover(watched->objectName());
    }
    return false;
}

}  // namespace voxen

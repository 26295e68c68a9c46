#include "server/window/RosterList.h"

#include <QMouseEvent>

namespace voxen {

void RosterList::mousePressEvent(QMouseEvent* event) {
    QListWidget::mousePressEvent(event);
    Q_EMIT mouseDown(event->button(), event->modifiers());
}

void RosterList::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    Q_EMIT listDoubleClicked();
}

}  // namespace voxen

#include "client/window/HintFilter.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QWidget>

namespace voxen {

HintFilter::HintFilter(QObject* parent, std::function<void(QStringView)> showHint)
    : QObject(parent), m_showHint(std::move(showHint)) {}

void HintFilter::watch(QWidget* widget, QStringView hint) {
    QList<QWidget*> targets{widget};
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        targets.append(area->viewport());
    }
    for (QWidget* target : targets) {
        // Without tracking, the pointer's moves arrive only while a button is held.
        target->setMouseTracking(true);
        target->installEventFilter(this);
        m_hints.insert(target, hint);
    }
}

bool HintFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseMove) {
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.cend()) {
            m_showHint(*hint);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace voxen

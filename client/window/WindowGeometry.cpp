#include "client/window/WindowGeometry.h"

#include "platform/ui/Twips.h"

#include <QEvent>
#include <QWidget>

namespace voxen {

namespace {

QSize frameExtra(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

}  // namespace

void placeWindow(QWidget* window, const Placement& placement) {
    const QRect pixels = twipsToPixels(placement.twips);
    const QSize frame = frameExtra(window);
    const QSize client{pixels.width() - (placement.clientWidth ? 0 : frame.width()),
                       pixels.height() - (placement.clientHeight ? 0 : frame.height())};
    window->move(pixels.topLeft());
    window->resize(client.expandedTo({1, 1}));
}

QRect windowPlacement(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    return {pixelsToTwips(frame.x()), pixelsToTwips(frame.y()), pixelsToTwips(frame.width()),
            pixelsToTwips(frame.height())};
}

bool isNormalWindow(const QWidget* window) {
    return (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) == 0;
}

FramedPlacement::FramedPlacement(QWidget* window, const Placement& placement)
    : QObject(window), m_window(window), m_placement(placement) {
    placeWindow(window, placement);
    window->installEventFilter(this);
}

bool FramedPlacement::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == m_window &&
        (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) &&
        m_window->isVisible() && frameExtra(m_window) != QSize(0, 0)) {
        m_window->removeEventFilter(this);
        if (isNormalWindow(m_window)) {
            placeWindow(m_window, m_placement);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace voxen

#pragma once

#include "client/startup/WindowPlacement.h"

#include <QObject>
#include <QRect>

class QWidget;

namespace voxen {

// Puts the frame's top-left where placed and sizes the window; from a side given as the outer
// frame's goes what the frame takes of it, as far as the window manager has put one on yet.
void placeWindow(QWidget* window, const Placement& placement);
// Outer-frame geometry in twips, the way the settings keys hold it.
QRect windowPlacement(const QWidget* window);

// Neither minimised nor maximised: the only state whose placement is worth keeping.
bool isNormalWindow(const QWidget* window);

// Places a window and, once the window manager has put its frame around it, places it again, so
// that a side given as the outer frame's is the outer size; only the first frame counts.
class FramedPlacement final : public QObject {
public:
    FramedPlacement(QWidget* window, const Placement& placement);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Placement m_placement;
};

}  // namespace voxen

#pragma once

#include <QObject>
#include <QRect>

class QWidget;

namespace voxen {

// Outer-frame geometry in twips, the way the settings keys hold it.
void placeWindow(QWidget* window, const QRect& frameTwips);
QRect windowPlacement(const QWidget* window);

// Neither minimised nor maximised: the only state whose placement is worth keeping.
bool isNormalWindow(const QWidget* window);

// Places a window and, once the window manager has put its frame around it, makes the inner
// size smaller so that the outer size is the one placed; only the first frame counts.
class FramedPlacement final : public QObject {
public:
    FramedPlacement(QWidget* window, const QRect& frameTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    QRect m_frameTwips;
};

}  // namespace voxen

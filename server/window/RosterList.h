#pragma once

#include <QListWidget>

namespace voxen {

// The roster list, reporting presses after the list has updated its selection, as the
// operator's click means the row it lands on.
class RosterList : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

Q_SIGNALS:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void listDoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace voxen

#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace voxen {

// Reports an element's name whenever the mouse moves over it.
class HintFilter : public QObject {
    Q_OBJECT
public:
    HintFilter(QObject* parent, std::function<void(QStringView elementName)> onHover);

    void watch(QWidget* element);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QStringView)> m_onHover;
};

}  // namespace voxen

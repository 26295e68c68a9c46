#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace voxen {

// Reports an element's hint whenever the mouse moves over it.
class HintFilter : public QObject {
    Q_OBJECT
public:
    HintFilter(QObject* parent, std::function<void(QStringView hint)> onHover);

    void attach(QWidget* element, QStringView hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QStringView)> m_onHover;
    QHash<const QObject*, QString> m_hints;
};

}  // namespace voxen

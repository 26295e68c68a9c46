#pragma once

#include <QHash>
#include <QObject>
#include <QStringView>

#include <functional>

class QWidget;

namespace voxen {

// Asks for an element's hint whenever it gets the focus or the pointer moves over it.
class HintFilter final : public QObject {
public:
    HintFilter(QObject* parent, std::function<void(QStringView)> showHint);

    // A scroll area's viewport, which gets its mouse events, is watched with it.
    void watch(QWidget* widget, QStringView hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(QStringView)> m_showHint;
    QHash<const QObject*, QStringView> m_hints;
};

}  // namespace voxen

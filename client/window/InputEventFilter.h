#pragma once

#include "client/surfaces/InputBoxes.h"

#include <QObject>

class QWidget;

namespace voxen {

class InputKeys;

// Hands the key events of both input boxes and of the conversation view to the input logic,
// and keeps track of an input method composition in each box.
class InputEventFilter final : public QObject {
public:
    InputEventFilter(InputKeys& keys, QWidget* oneLine, QWidget* multiLine, QWidget* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    InputKeys& m_keys;
    QWidget* m_oneLine;
    QWidget* m_multiLine;
    QWidget* m_view;
    bool m_composing[2] = {false, false};
};

}  // namespace voxen

#pragma once

#include <QObject>

class QLineEdit;

namespace voxen {

// The input aids of a settings box: only digits and Backspace are typed, typing stops at the
// box's limit, and the whole text is selected when the box gets the focus.
class SettingsBoxFilter : public QObject {
    Q_OBJECT
public:
    // typingLimit 0: no limit; digitsOnly false: only the select-on-focus aid.
    SettingsBoxFilter(QLineEdit* box, int typingLimit, bool digitsOnly);

    static void selectWholeBox(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_box;
    int m_typingLimit;
    bool m_digitsOnly;
};

// The system's button-face colour as the box's background: read-only boxes look so.
void setButtonFaceBackground(QLineEdit* box);

}  // namespace voxen

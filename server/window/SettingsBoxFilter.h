#pragma once

#include <QObject>

class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;

namespace voxen {

// The input aids of a settings box: only digits and Backspace are typed, typing stops at the
// box's limit, a pasted text is typed in by the same rules, and the whole text is selected when
// the box gets the focus. Navigation, editing and clipboard keys work as in any box.
class SettingsBoxFilter : public QObject {
    Q_OBJECT
public:
    // typingLimit 0: no limit; digitsOnly false: only the select-on-focus aid.
    SettingsBoxFilter(QLineEdit* box, int typingLimit, bool digitsOnly);

    static void selectWholeBox(QLineEdit* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filterKey(const QKeyEvent& key);
    bool pasteSelection(const QMouseEvent& release);
    void showContextMenu(const QContextMenuEvent& request);
    // Inserts the text's digits at the caret, as far as the typing limit leaves room.
    void typeIn(const QString& text);
    int roomLeft() const;

    QLineEdit* m_box;
    int m_typingLimit;
    bool m_digitsOnly;
};

// The system's button-face colour as the box's background: read-only boxes look so.
void setButtonFaceBackground(QLineEdit* box);

}  // namespace voxen

#include "server/window/SettingsBoxFilter.h"

#include "server/settings/DigitsOnly.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

namespace voxen {

SettingsBoxFilter::SettingsBoxFilter(QLineEdit* box, int typingLimit, bool digitsOnly)
    : QObject(box), m_box(box), m_typingLimit(typingLimit), m_digitsOnly(digitsOnly) {
    box->installEventFilter(this);
}

void SettingsBoxFilter::selectWholeBox(QLineEdit* box) {
    box->selectAll();
}

bool SettingsBoxFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_box) {
        return false;
    }
    if (event->type() == QEvent::FocusIn) {
        // After the event, so that the click that gave the focus does not undo the selection.
        QTimer::singleShot(0, m_box, [box = m_box] { selectWholeBox(box); });
        return false;
    }
    if (event->type() != QEvent::KeyPress || !m_digitsOnly) {
        return false;
    }
    const QString typed = static_cast<QKeyEvent*>(event)->text();
    if (typed.isEmpty()) {
        return false;  // navigation and editing keys type no character
    }
    const int keyCode = digitsOnly(typed.at(0).unicode());
    if (keyCode == 0) {
        return true;
    }
    const bool full = m_typingLimit > 0 && keyCode != kBackspaceKeyCode &&
                      m_box->text().size() - m_box->selectedText().size() >= m_typingLimit;
    return full;
}

void setButtonFaceBackground(QLineEdit* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace voxen

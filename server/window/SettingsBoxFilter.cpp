#include "server/window/SettingsBoxFilter.h"

#include "server/settings/DigitsOnly.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace voxen {

namespace {

// Whether the box would insert the key's text, by the rule a line edit itself applies: a
// printable character, not a Ctrl chord. Tab, Delete and the clipboard chords carry control
// characters and are left to the box.
bool typesCharacter(const QKeyEvent& key) {
    const QString text = key.text();
    const auto chord = key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const bool ctrlChord =
        chord == Qt::ControlModifier || chord == (Qt::ControlModifier | Qt::ShiftModifier);
    return !text.isEmpty() && text.at(0).isPrint() && !ctrlChord;
}

// A line edit's standard menu names its actions by their captions only, in Qt's own words.
QAction* pasteAction(const QMenu& menu) {
    const QString caption = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu.actions()) {
        if (action->text().section(u'\t', 0, 0) == caption) {
            return action;
        }
    }
    return nullptr;
}

bool isDigit(QChar c) {
    const int code = digitsOnly(c.unicode());
    return code != 0 && code != kBackspaceKeyCode;
}

}  // namespace

SettingsBoxFilter::SettingsBoxFilter(QLineEdit* box, int typingLimit, bool digitsOnly)
    : QObject(box), m_box(box), m_typingLimit(typingLimit), m_digitsOnly(digitsOnly) {
    box->installEventFilter(this);
    if (digitsOnly) {
        box->setAcceptDrops(false);  // a dropped text would bypass the filter
    }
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
    if (!m_digitsOnly || m_box->isReadOnly()) {
        return false;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            return filterKey(*static_cast<QKeyEvent*>(event));
        case QEvent::MouseButtonRelease:
            return pasteSelection(*static_cast<QMouseEvent*>(event));
        case QEvent::ContextMenu:
            showContextMenu(*static_cast<QContextMenuEvent*>(event));
            return true;
        default:
            return false;
    }
}

bool SettingsBoxFilter::filterKey(const QKeyEvent& key) {
    if (key.matches(QKeySequence::Paste)) {
        typeIn(QGuiApplication::clipboard()->text());
        return true;
    }
    if (!typesCharacter(key)) {
        return false;
    }
    return !isDigit(key.text().at(0)) || roomLeft() <= 0;
}

// The middle button pastes the X11 selection.
bool SettingsBoxFilter::pasteSelection(const QMouseEvent& release) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (release.button() != Qt::MiddleButton || !clipboard->supportsSelection()) {
        return false;
    }
    m_box->deselect();
    typeIn(clipboard->text(QClipboard::Selection));
    return true;
}

// The box's own menu, with its Paste typing the text in.
void SettingsBoxFilter::showContextMenu(const QContextMenuEvent& request) {
    QMenu* menu = m_box->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = pasteAction(*menu)) {
        paste->disconnect(m_box);
        connect(paste, &QAction::triggered, this,
                [this] { typeIn(QGuiApplication::clipboard()->text()); });
    }
    menu->popup(request.globalPos());
}

void SettingsBoxFilter::typeIn(const QString& text) {
    QString digits;
    for (const QChar c : text) {
        if (isDigit(c)) {
            digits.append(c);
        }
    }
    digits.truncate(std::max(0, roomLeft()));
    if (!digits.isEmpty()) {
        m_box->insert(digits);
    }
}

int SettingsBoxFilter::roomLeft() const {
    if (m_typingLimit <= 0) {
        return std::numeric_limits<int>::max();
    }
    return static_cast<int>(m_typingLimit - (m_box->text().size() - m_box->selectedText().size()));
}

void setButtonFaceBackground(QLineEdit* box) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(palette);
}

}  // namespace voxen

#include "client/window/ParticipantListWindow.h"

#include "client/ClientTexts.h"
#include "client/connection/RosterModel.h"
#include "client/startup/WindowPlacement.h"
#include "client/window/Palette.h"
#include "client/window/WindowGeometry.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>

namespace voxen {

namespace texts = client_texts;

namespace {
constexpr QSize kDesignSize{2385, 2250};  // the client area, in twips
constexpr int kListMargin = 10;
constexpr int kFontPixels = 14;

int slotOf(const QModelIndex& row) {
    return row.data(RosterModel::kSlotRole).toInt();
}

}  // namespace

ParticipantListWindow::ParticipantListWindow(ClientSettings settings, const QRect& mainWindow,
                                             const ColourScheme& colours)
    : m_settings(std::move(settings)),
      m_placement(listPlacement(m_settings, mainWindow, kDesignSize)),
      m_list(new QListView(this)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(texts::kListTitle.toString());
    m_list->setObjectName(QStringLiteral("lstEntry"));
    m_list->setAccessibleName(texts::kParticipantsName.toString());
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFont(fixedPitchFont(kFontPixels));
    applyColours(m_list, colours);
    // Shown beside the main window, it leaves the keyboard where the user types.
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { emit rowChosen(slotOf(index)); });
    new FramedPlacement(this, m_placement);
}

void ParticipantListWindow::showRows(RosterModel* roster) {
    m_list->setModel(roster);
}

bool ParticipantListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QModelIndexList selected = m_list->selectionModel() != nullptr
                                                 ? m_list->selectionModel()->selectedRows()
                                                 : QModelIndexList();
            emit rowChosen(selected.isEmpty() ? 0 : slotOf(selected.first()));
            return true;
        }
    } else if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const Qt::KeyboardModifiers held =
            press->modifiers() &
            (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
        emit rowPressed(slotOf(m_list->indexAt(press->position().toPoint())),
                        press->button() == Qt::LeftButton && held == Qt::ShiftModifier);
    }
    return QWidget::eventFilter(watched, event);
}

void ParticipantListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int margin = twipsToPixels(kListMargin);
    m_list->setGeometry(0, 0, std::max(0, width() - margin), std::max(0, height() - margin));
}

void ParticipantListWindow::closeEvent(QCloseEvent* event) {
    if (isNormalWindow(this)) {
        savePlacement(m_settings, kListPlacement, windowPlacement(this));
    }
    event->accept();
}

}  // namespace voxen

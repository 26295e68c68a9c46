#include "client/window/ParticipantListWindow.h"

#include "client/ClientTexts.h"
#include "client/startup/WindowPlacement.h"
#include "client/window/Palette.h"
#include "client/window/WindowGeometry.h"
#include "platform/ui/FixedPitchFont.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QListView>

namespace voxen {

namespace texts = client_texts;

namespace {
constexpr QSize kDesignSize{2385, 2250};
constexpr int kListMargin = 10;
constexpr int kFontPixels = 14;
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
    new FramedPlacement(this, m_placement);
}

void ParticipantListWindow::showRows(QAbstractItemModel* rows) {
    m_list->setModel(rows);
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

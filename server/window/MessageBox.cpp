#include "server/window/MessageBox.h"

#include "platform/ui/Twips.h"
#include "server/ServerTexts.h"

#include <QGridLayout>
#include <QSpacerItem>

namespace voxen {

namespace {

// Room for a title bar's icon and buttons beside the title's text.
constexpr int kTitleBarControlsTwips = 1800;

// A window manager cuts a title that its window is too narrow for; a message box sizes itself
// to its text alone, so a spacer across its grid holds it as wide as its title needs.
void holdTitle(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) {
        return;
    }
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) +
                      twipsToPixels(kTitleBarControlsTwips);
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void showMessage(QWidget* owner, QStringView text, QMessageBox::Icon icon) {
    QString shown = text.toString();
    shown.replace(u'\r', u'\n');
    QMessageBox box(icon, server_texts::kTitle.toString(), shown, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    holdTitle(box);
    box.exec();
}

}  // namespace voxen

#include "server/window/MessageBox.h"

#include "server/ServerTexts.h"

namespace voxen {

void showMessage(QWidget* owner, QStringView text, QMessageBox::Icon icon) {
    QString shown = text.toString();
    shown.replace(u'\r', u'\n');
    QMessageBox box(icon, server_texts::kTitle.toString(), shown, QMessageBox::Ok, owner);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.exec();
}

}  // namespace voxen

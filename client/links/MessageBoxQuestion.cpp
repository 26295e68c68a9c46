#include "client/links/MessageBoxQuestion.h"

#include <QMessageBox>

namespace voxen {

bool MessageBoxQuestion::ask(const QString& title, const QString& text) {
    // A label breaks lines at LF; the texts are written with CR LF.
    QString shown = text;
    shown.replace(u"\r\n"_qs, u"\n"_qs);
    QMessageBox box(QMessageBox::Information, title, shown, QMessageBox::Yes | QMessageBox::No,
                    m_owner);
    box.setObjectName(u"QuestionBox"_qs);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace voxen

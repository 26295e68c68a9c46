#pragma once

#include <QMessageBox>
#include <QStringView>

namespace voxen {

// A modal message box titled "Voxen - Server" with an OK button. A lone CR in the text breaks
// the line, as the operator's texts are written for.
void showMessage(QWidget* owner, QStringView text, QMessageBox::Icon icon);

}  // namespace voxen

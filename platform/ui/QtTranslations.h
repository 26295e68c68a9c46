#pragma once

class QCoreApplication;

namespace voxen {

// Qt's own texts (the text boxes' context menus, the standard buttons) in Japanese, whatever
// the locale, from Qt's installed translations. False when none could be loaded.
bool installQtJapaneseTranslations(QCoreApplication& app);

}  // namespace voxen

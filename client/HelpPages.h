#pragma once

#include <QUrl>

// The help pages bundled in the program's resources.
namespace voxen::help_pages {

inline const QUrl kContents{QStringLiteral("qrc:/help/contents.html")};
// Opened by the /help command.
inline const QUrl kCommands{QStringLiteral("qrc:/help/commands.html")};
// Opened by F1.
inline const QUrl kWindowAndKeys{QStringLiteral("qrc:/help/window.html")};

}  // namespace voxen::help_pages

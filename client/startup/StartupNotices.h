#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace voxen {

class ClientSettings;
class Conversation;

// The three banner lines for a program version.
QStringList bannerLines(int major, int minor);

// The clipboard text offered as a connect command: its first 26 characters (25 where the 26th
// would be half a character), when it begins with a digit or ':'.
std::optional<QString> connectCommandFromClipboard(const QString& clipboard);

// What start-up draws, in its order: the banner, the colour scheme's notices, the clipboard
// pick-up, the stored connection settings and the prompt. Returns the offered connect command.
std::optional<QString> showStartupNotices(Conversation& conversation, int schemeNumber,
                                          const QString& clipboard, const ClientSettings& settings);

}  // namespace voxen

#pragma once

#include <QString>
#include <QUrl>

namespace voxen {

// Which window the user works in.
enum class FrontWindow { Main, List, Other };

// A notification of its own, or one that takes the place of the last one raised, which the
// desktop then shows no longer.
enum class NotificationPlace { New, ReplacesLast };

// Where the client meets the rest of the desktop; tests put a fake here so that no real
// clipboard, browser or window manager is touched.
class DesktopEdges {
public:
    virtual ~DesktopEdges() = default;

    // Empty when the clipboard holds no text or cannot be read.
    virtual QString clipboardText() const = 0;
    virtual void putOnClipboard(const QString& text) = 0;

    // Other: another program is in front, or none of our two windows is active.
    virtual FrontWindow frontWindow() const = 0;
    // Draws the user's eye to the main window.
    virtual void flashMainWindow() = 0;
    // A passing desktop notification of a message received; nothing, and no error, where the
    // desktop shows none.
    virtual void notifyMessage(const QString& summary, const QString& body,
                               NotificationPlace place) = 0;

    // Opens a link, a file or a folder with the desktop's default handler; false when none took
    // it.
    virtual bool open(const QUrl& target) = 0;

    // Shows a help page in the help window, which keeps the pages shown before as its history.
    virtual void showHelp(const QUrl& page) = 0;
    virtual void closeHelp() = 0;
};

}  // namespace voxen

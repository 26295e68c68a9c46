#pragma once

#include "client/settings/ClientSettings.h"
#include "common/ProfileFile.h"

#include <QString>

namespace voxen {

class ClientConnection;
class Conversation;
class DesktopEdges;
class InputSurface;
class RichTextView;
class YesNoQuestion;

// Everything the input line's commands reach; owned by the main window.
struct InputContext {
    InputSurface& surface;
    Conversation& conversation;
    RichTextView& view;
    ClientConnection& connection;
    DesktopEdges& desktop;
    ClientSettings settings;  // "vxc.ini"
    ProfileFile colourFile;   // "color.ini"
    QString programDirectory;
    YesNoQuestion& question;  // "/log " + name's offer of the folder
};

}  // namespace voxen

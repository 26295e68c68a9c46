#pragma once

#include "client/settings/ClientSettings.h"
#include "common/ProfileFile.h"

#include <functional>

namespace voxen {

class ClientConnection;
class Conversation;
class DesktopEdges;
class FixedTargeting;
class InputBoxes;
class InputHistory;
class ListWindowSurface;
class LogOpener;
class TitleStatus;
class YesNoQuestion;

// What the Enter dispatcher and the slash commands reach.
struct CommandParts {
    ClientSettings settings;  // "vxc.ini"
    ProfileFile colourFile;   // "color.ini"
    InputBoxes& boxes;
    ListWindowSurface& list;
    TitleStatus& title;
    Conversation& conversation;
    ClientConnection& connection;
    DesktopEdges& desktop;
    FixedTargeting& fixedTarget;
    InputHistory& history;
    LogOpener& logOpener;
    YesNoQuestion& question;  // the multi-line text's length question
    // "/exit": stores what the window keeps at close and ends the program.
    std::function<void()> exitProgram;
};

}  // namespace voxen

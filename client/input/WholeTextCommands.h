#pragma once

#include "client/settings/ClientSettings.h"

#include <QStringView>

#include <functional>

namespace voxen {

class ClientConnection;
class Conversation;
class DesktopEdges;
class FixedTargeting;
class InputBoxes;
class ListWindowSurface;
class LogOpener;
class TitleStatus;

// What the commands without arguments reach.
struct WholeTextCommandParts {
    ClientSettings settings;
    InputBoxes& boxes;
    ListWindowSurface& list;
    TitleStatus& title;
    Conversation& conversation;
    ClientConnection& connection;
    DesktopEdges& desktop;
    FixedTargeting& fixedTarget;
    LogOpener& logOpener;
    // "/exit": stores what the window keeps at close and ends the program.
    std::function<void()> exitProgram;
};

// A text beginning with "/" that is none of the commands with arguments: the whole text names
// the command, exactly, case included.
class WholeTextCommands {
public:
    explicit WholeTextCommands(WholeTextCommandParts parts) : m_parts(std::move(parts)) {}

    // False when the program is ending, so that the input is left as it is.
    bool run(QStringView text);

private:
    WholeTextCommandParts m_parts;
};

}  // namespace voxen

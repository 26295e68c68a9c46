#pragma once

#include <QStringView>

namespace voxen {

class EnterDispatcher;

// A text beginning with "/" that is none of the commands with arguments: the whole text names
// the command, exactly, case included.
void runWholeTextCommand(EnterDispatcher& dispatcher, QStringView text);

}  // namespace voxen

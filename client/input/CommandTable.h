#pragma once

#include <QString>
#include <QStringView>

namespace voxen {

class EnterDispatcher;

enum class CommandMatch { Exact, Prefix };

// One slash command: an exact row names the whole text, case included; a prefix row its start,
// the rest of the text being the argument.
struct CommandRow {
    QStringView word;
    CommandMatch match;
    void (*run)(EnterDispatcher& dispatcher, QStringView argument);
};

// The first row the text matches, prefix rows before exact ones; nullptr for none.
const CommandRow* findCommand(QStringView text);

// The "/?" reply: every command word once, in code order.
QString commandListLine();

}  // namespace voxen

#pragma once

#include "client/input/CommandParts.h"
#include "client/surfaces/InputBoxes.h"

#include <QString>

namespace voxen {

// What Enter in the one-line box does with its text: a slash command, also one after a target
// prefix, a connect line while the connection is closed, else a public line; and what
// Shift+Enter in the multi-line box hands over to it.
class EnterDispatcher {
public:
    explicit EnterDispatcher(CommandParts parts) : m_parts(std::move(parts)) {}

    // What the commands of the command table reach.
    CommandParts& parts() { return m_parts; }

    // False when nothing happens: an empty line while the connection is not closed.
    bool dispatch();

    // Shift+Enter: the multi-line text, cut to the received limit where the user agrees, goes
    // through the one-line box's Enter once this key press is over.
    void handOverMultiLine();

    // After a send: records the line and leaves the input empty or holding the target prefix.
    void resetInput();
    // After a command: the target prefix in the box in use, or an empty one-line box.
    void refill();
    // A refused send, or characters sent as '?', told to the user.
    void reportSend(bool sent, bool replaced);

private:
    void sendPublic(const QString& text);
    void putPrefix(InputBox box, int slot);

    CommandParts m_parts;
};

}  // namespace voxen

#pragma once

#include "client/surfaces/InputBoxes.h"
#include "common/ProfileFile.h"

#include <QString>
#include <QStringView>

namespace voxen {

class ClientConnection;
class Conversation;
class FixedTargeting;
class InputHistory;
class LogOpener;
class WholeTextCommands;
class YesNoQuestion;

// What Enter in the one-line box does with its text: a slash command, also one after a target
// prefix, a connect line while the connection is closed, else a public line; and what
// Shift+Enter in the multi-line box hands over to it.
class EnterDispatcher {
public:
    // colourFile: "color.ini"; question: the multi-line length question.
    EnterDispatcher(InputBoxes& boxes, Conversation& conversation, ClientConnection& connection,
                    FixedTargeting& fixedTarget, InputHistory& history, LogOpener& logOpener,
                    WholeTextCommands& commands, ProfileFile colourFile, YesNoQuestion& question);

    // False when nothing happens: an empty line while the connection is not closed.
    bool dispatch();

    // Shift+Enter: the multi-line text, cut to the received limit where the user agrees, goes
    // through the one-line box's Enter once this key press is over.
    void handOverMultiLine();

    // After a send: records the line and leaves the input empty or holding the target prefix.
    void resetInput();
    // After a command: the target prefix in the box in use, or an empty one-line box.
    void refill();

private:
    void sendPrivate(QStringView text);
    void setColourScheme(QStringView number);
    void openLog(QStringView name);
    void sendPublic(const QString& text);
    // A refused send, or characters sent as '?', told to the user.
    void reportSend(bool sent, bool replaced);
    void reportInvalidCommand();
    void putPrefix(InputBox box, int slot);

    InputBoxes& m_boxes;
    Conversation& m_conversation;
    ClientConnection& m_connection;
    FixedTargeting& m_fixedTarget;
    InputHistory& m_history;
    LogOpener& m_logOpener;
    WholeTextCommands& m_commands;
    ProfileFile m_colourFile;
    YesNoQuestion& m_question;
};

}  // namespace voxen

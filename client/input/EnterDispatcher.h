#pragma once

#include "client/input/InputHistory.h"
#include "client/links/LogOpener.h"
#include "client/targeting/FixedTargeting.h"
#include "client/targeting/InputTargetingPorts.h"

#include <QString>
#include <QStringView>

namespace voxen {

struct InputContext;

// What Enter in the one-line box does with its text: a slash command, also one after a target
// prefix, a connect line while the connection is closed, else a public line.
class EnterDispatcher {
public:
    explicit EnterDispatcher(InputContext& context);

    // False when nothing happens: an empty line while the connection is not closed.
    bool dispatch();

    // After a send: records the line and leaves the input empty or holding the target prefix.
    void resetInput();
    // After a command: the target prefix in the box in use, or an empty one-line box.
    void refill();

    InputHistory& history() { return m_history; }
    FixedTargeting& fixedTarget() { return m_fixedTarget; }
    LogOpener& logOpener() { return m_logOpener; }
    InputContext& context() { return m_context; }

private:
    void sendPrivate(QStringView text);
    void setColourScheme(QStringView number);
    void openLog(QStringView name);
    void sendPublic(const QString& text);
    // A refused send, or characters sent as '?', told to the user.
    void reportSend(bool sent, bool replaced);
    void reportInvalidCommand();
    void putPrefix(InputBox box, int slot);

    InputContext& m_context;
    InputHistory m_history;
    InputTargetingPorts m_targetingPorts;
    FixedTargeting m_fixedTarget;
    LogOpener m_logOpener;
};

}  // namespace voxen

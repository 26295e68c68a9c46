#include "client/input/EnterDispatcher.h"

#include "client/connection/ClientConnection.h"
#include "client/input/CommandTable.h"
#include "client/input/InputHistory.h"
#include "client/input/InputTexts.h"
#include "client/render/Conversation.h"
#include "client/targeting/FixedTargeting.h"
#include "client/targeting/TargetPrefix.h"
#include "client/title/MultiLineSend.h"
#include "common/ShiftJis.h"
#include "protocol/ClientMessages.h"

namespace voxen {

namespace texts = input_texts;

namespace {

// A command typed after target prefixes, as if typed alone: the prefix a fixed target or the
// list leaves in the input must not turn "/state" into a private line. Views, so that a long
// pasted run of prefixes costs its length once.
QStringView commandAfterPrefixes(QStringView text) {
    for (;;) {
        const int prefix = target_prefix::prefixLength(text);
        if (prefix == 0 || !text.sliced(prefix).startsWith(u'/')) {
            return text;
        }
        text = text.sliced(prefix);
    }
}

}  // namespace

bool EnterDispatcher::dispatch() {
    const QString typed = m_parts.boxes.text(InputBox::OneLine);
    const bool closed = m_parts.connection.isClosed();
    if (typed.isEmpty() && !closed) {
        return false;
    }
    const QStringView text = commandAfterPrefixes(typed);
    if (const CommandRow* command = findCommand(text)) {
        command->run(*this, text.sliced(command->word.size()));
    } else if (text.startsWith(u'/')) {
        m_parts.boxes.focus(m_parts.boxes.boxInUse());
        m_parts.conversation.showNotice(texts::kUnrecognised);
        refill();
    } else if (closed) {
        m_parts.connection.runConnectCommand(text.toString());
    } else {
        sendPublic(text.toString());
    }
    return true;
}

void EnterDispatcher::sendPublic(const QString& text) {
    const ShiftJisResult encoded = toShiftJisReportingLoss(text);
    resetInput();
    reportSend(m_parts.connection.send(wire::publicMessage(encoded.bytes)), encoded.replaced);
}

void EnterDispatcher::reportSend(bool sent, bool replaced) {
    if (!sent) {
        m_parts.conversation.showNotice(texts::kSendRefused);
        m_parts.connection.showNowSettings();
    } else if (replaced) {
        m_parts.conversation.showNotice(texts::kNotShiftJis);
    }
}

void EnterDispatcher::handOverMultiLine() {
    const std::optional<QString> handed =
        handOverText({m_parts.boxes.text(InputBox::MultiLine), m_parts.connection.isClosed(),
                      m_parts.connection.lengthLimit()},
                     m_parts.question);
    if (!handed) {
        return;
    }
    m_parts.boxes.setText(InputBox::OneLine, *handed);
    m_parts.boxes.pressEnterLater();
    m_parts.boxes.setText(InputBox::MultiLine, QString());
}

void EnterDispatcher::resetInput() {
    m_parts.history.record(m_parts.boxes.text(InputBox::OneLine));
    refill();
}

void EnterDispatcher::refill() {
    const int slot = m_parts.fixedTarget.slot();
    if (slot != 0) {
        putPrefix(m_parts.boxes.boxInUse(), slot);
    } else {
        m_parts.boxes.setText(InputBox::OneLine, QString());
    }
}

void EnterDispatcher::putPrefix(InputBox box, int slot) {
    const QString prefix = target_prefix::of(slot);
    m_parts.boxes.setText(box, prefix);
    m_parts.boxes.focus(box);
    m_parts.boxes.setCaret(box, static_cast<int>(prefix.size()));
}

}  // namespace voxen

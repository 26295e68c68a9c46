#include "client/input/EnterDispatcher.h"

#include "client/ClientTexts.h"
#include "client/connection/ClientConnection.h"
#include "client/input/CommandFields.h"
#include "client/input/InputHistory.h"
#include "client/input/InputTexts.h"
#include "client/input/WholeTextCommands.h"
#include "client/links/LogOpener.h"
#include "client/render/Conversation.h"
#include "client/settings/ColourScheme.h"
#include "client/targeting/FixedTargeting.h"
#include "client/targeting/TargetPrefix.h"
#include "client/title/MultiLineSend.h"
#include "common/ShiftJis.h"
#include "protocol/ClientMessages.h"

namespace voxen {

namespace texts = input_texts;

namespace {
constexpr QStringView kPrivateWord = u"/p";
constexpr QStringView kColourWord = u"/color ";
constexpr QStringView kLogWord = u"/log ";
constexpr QStringView kFixedWord = u"/fixed ";

// A command typed after target prefixes, as if typed alone: the prefix a fixed target or the
// list leaves in the input must not turn "/state" into a private line.
QString commandAfterPrefixes(QString text) {
    for (;;) {
        QString rest = target_prefix::strip({text, 0}).text;
        if (rest.size() == text.size() || !rest.startsWith(u'/')) {
            return text;
        }
        text = std::move(rest);
    }
}
}  // namespace

EnterDispatcher::EnterDispatcher(InputBoxes& boxes, Conversation& conversation,
                                 ClientConnection& connection, FixedTargeting& fixedTarget,
                                 InputHistory& history, LogOpener& logOpener,
                                 WholeTextCommands& commands, ProfileFile colourFile,
                                 YesNoQuestion& question)
    : m_boxes(boxes),
      m_conversation(conversation),
      m_connection(connection),
      m_fixedTarget(fixedTarget),
      m_history(history),
      m_logOpener(logOpener),
      m_commands(commands),
      m_colourFile(std::move(colourFile)),
      m_question(question) {}

bool EnterDispatcher::dispatch() {
    const QString typed = m_boxes.text(InputBox::OneLine);
    const bool closed = m_connection.isClosed();
    if (typed.isEmpty() && !closed) {
        return false;
    }
    const QString text = commandAfterPrefixes(typed);
    if (text.startsWith(kPrivateWord)) {
        sendPrivate(text);
    } else if (text.startsWith(kColourWord)) {
        setColourScheme(QStringView(text).mid(kColourWord.size()));
    } else if (text.startsWith(kLogWord)) {
        openLog(QStringView(text).mid(kLogWord.size()));
    } else if (text.startsWith(kFixedWord)) {
        m_fixedTarget.fixByCommand(QStringView(text).mid(kFixedWord.size()));
    } else if (text.startsWith(u'/')) {
        if (m_commands.run(text)) {
            refill();
        }
    } else if (closed) {
        m_connection.runConnectCommand(text);
    } else {
        sendPublic(text);
    }
    return true;
}

void EnterDispatcher::sendPrivate(QStringView text) {
    const std::optional<command_fields::PrivateCommand> command =
        command_fields::parsePrivateCommand(text);
    if (!command) {
        reportInvalidCommand();
        return;
    }
    if (!m_connection.roster().isOpen(command->receiver)) {
        m_conversation.showNotice(texts::kNoSuchSocket);
        m_boxes.setText(InputBox::OneLine, QString());
        if (m_boxes.boxInUse() == InputBox::OneLine) {
            m_boxes.focus(InputBox::OneLine);
        }
        resetInput();
        return;
    }
    const ShiftJisResult encoded = toShiftJisReportingLoss(command->message);
    const QByteArray message = wire::privateMessage(command->receiver, encoded.bytes);
    const bool sent = m_connection.send(message);
    resetInput();
    reportSend(sent, encoded.replaced);
}

void EnterDispatcher::sendPublic(const QString& text) {
    const ShiftJisResult encoded = toShiftJisReportingLoss(text);
    resetInput();
    reportSend(m_connection.send(wire::publicMessage(encoded.bytes)), encoded.replaced);
}

void EnterDispatcher::reportSend(bool sent, bool replaced) {
    if (!sent) {
        m_conversation.showNotice(texts::kSendRefused);
        m_connection.showNowSettings();
    } else if (replaced) {
        m_conversation.showNotice(texts::kNotShiftJis);
    }
}

void EnterDispatcher::setColourScheme(QStringView number) {
    const std::optional<int> scheme = command_fields::parseFlooredNumber(number);
    if (!scheme) {
        return;
    }
    if (storeColourSchemeNumber(m_colourFile, *scheme)) {
        const QString reply =
            texts::kColourSetBefore + QString::number(*scheme) + texts::kColourSetAfter;
        m_conversation.showNotice(reply);
        m_conversation.showNotice(texts::kNextStart);
    } else {
        m_conversation.showNotice(client_texts::kSaveFailed);
    }
    refill();
}

void EnterDispatcher::openLog(QStringView name) {
    m_logOpener.openNamed(name);
    refill();
}

void EnterDispatcher::handOverMultiLine() {
    const std::optional<QString> handed = handOverText(
        {m_boxes.text(InputBox::MultiLine), m_connection.isClosed(), m_connection.lengthLimit()},
        m_question);
    if (!handed) {
        return;
    }
    m_boxes.setText(InputBox::OneLine, *handed);
    m_boxes.pressEnterLater();
    m_boxes.setText(InputBox::MultiLine, QString());
}

void EnterDispatcher::reportInvalidCommand() {
    m_conversation.showNotice(texts::kInvalidCommand);
    m_boxes.setText(InputBox::OneLine, QString());
}

void EnterDispatcher::resetInput() {
    m_history.record(m_boxes.text(InputBox::OneLine));
    refill();
}

void EnterDispatcher::refill() {
    const int slot = m_fixedTarget.slot();
    if (slot != 0) {
        putPrefix(m_boxes.boxInUse(), slot);
    } else {
        m_boxes.setText(InputBox::OneLine, QString());
    }
}

void EnterDispatcher::putPrefix(InputBox box, int slot) {
    const QString prefix = target_prefix::of(slot);
    m_boxes.setText(box, prefix);
    m_boxes.focus(box);
    m_boxes.setCaret(box, static_cast<int>(prefix.size()));
}

}  // namespace voxen

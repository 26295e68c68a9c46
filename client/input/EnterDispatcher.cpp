#include "client/input/EnterDispatcher.h"

#include "client/ClientTexts.h"
#include "client/connection/ClientConnection.h"
#include "client/input/CommandFields.h"
#include "client/input/InputContext.h"
#include "client/input/InputTexts.h"
#include "client/input/WholeTextCommands.h"
#include "client/render/Conversation.h"
#include "client/targeting/TargetPrefix.h"
#include "common/ShiftJis.h"
#include "protocol/ClientMessages.h"

namespace voxen {

namespace texts = input_texts;

namespace {
constexpr QStringView kPrivateWord = u"/p";
constexpr QStringView kColourWord = u"/color ";
constexpr QStringView kLogWord = u"/log ";
constexpr QStringView kFixedWord = u"/fixed ";
constexpr QStringView kColourSection = u"Color";
constexpr QStringView kColourKey = u"ColorNo";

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

EnterDispatcher::EnterDispatcher(InputContext& context)
    : m_context(context),
      m_targetingPorts(context),
      m_fixedTarget(context.settings, context.surface, m_targetingPorts),
      m_logOpener(context.programDirectory, context.desktop, context.question) {}

bool EnterDispatcher::dispatch() {
    const QString typed = m_context.surface.text(InputBox::OneLine);
    const bool closed = m_context.connection.isClosed();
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
        runWholeTextCommand(*this, text);
    } else if (closed) {
        m_context.connection.runConnectCommand(text);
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
    if (!m_context.connection.roster().isOpen(command->receiver)) {
        m_context.conversation.showNotice(texts::kNoSuchSocket);
        m_context.surface.setText(InputBox::OneLine, QString());
        if (m_context.surface.boxInUse() == InputBox::OneLine) {
            m_context.surface.focus(InputBox::OneLine);
        }
        resetInput();
        return;
    }
    const ShiftJisResult encoded = toShiftJisReportingLoss(command->message);
    const QByteArray message = wire::privateMessage(command->receiver, encoded.bytes);
    const bool sent = m_context.connection.send(message);
    resetInput();
    reportSend(sent, encoded.replaced);
}

void EnterDispatcher::sendPublic(const QString& text) {
    const ShiftJisResult encoded = toShiftJisReportingLoss(text);
    resetInput();
    reportSend(m_context.connection.send(wire::publicMessage(encoded.bytes)), encoded.replaced);
}

void EnterDispatcher::reportSend(bool sent, bool replaced) {
    if (!sent) {
        m_context.conversation.showNotice(texts::kSendRefused);
        m_context.connection.showNowSettings();
    } else if (replaced) {
        m_context.conversation.showNotice(texts::kNotShiftJis);
    }
}

void EnterDispatcher::setColourScheme(QStringView number) {
    const std::optional<int> scheme = command_fields::parseFlooredNumber(number);
    if (!scheme) {
        return;
    }
    if (m_context.colourFile.writeString(kColourSection, kColourKey, QString::number(*scheme))) {
        const QString reply =
            texts::kColourSetBefore + QString::number(*scheme) + texts::kColourSetAfter;
        m_context.conversation.showNotice(reply);
        m_context.conversation.showNotice(texts::kNextStart);
    } else {
        m_context.conversation.showNotice(client_texts::kSaveFailed);
    }
    refill();
}

void EnterDispatcher::openLog(QStringView name) {
    m_logOpener.openNamed(name);
    refill();
}

void EnterDispatcher::reportInvalidCommand() {
    m_context.conversation.showNotice(texts::kInvalidCommand);
    m_context.surface.setText(InputBox::OneLine, QString());
}

void EnterDispatcher::resetInput() {
    m_history.record(m_context.surface.text(InputBox::OneLine));
    refill();
}

void EnterDispatcher::refill() {
    const int slot = m_fixedTarget.slot();
    if (slot != 0) {
        putPrefix(m_context.surface.boxInUse(), slot);
    } else {
        m_context.surface.setText(InputBox::OneLine, QString());
    }
}

void EnterDispatcher::putPrefix(InputBox box, int slot) {
    const QString prefix = target_prefix::of(slot);
    m_context.surface.setText(box, prefix);
    m_context.surface.focus(box);
    m_context.surface.setCaret(box, static_cast<int>(prefix.size()));
}

}  // namespace voxen

#include "client/input/CommandTable.h"

#include "client/ClientTexts.h"
#include "client/HelpPages.h"
#include "client/connection/ClientConnection.h"
#include "client/input/CommandFields.h"
#include "client/input/EnterDispatcher.h"
#include "client/input/InputTexts.h"
#include "client/input/StateReport.h"
#include "client/links/LogOpener.h"
#include "client/render/Conversation.h"
#include "client/settings/ColourScheme.h"
#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/surfaces/TitleStatus.h"
#include "client/targeting/FixedTargeting.h"
#include "common/ShiftJis.h"
#include "platform/desktop/DesktopEdges.h"
#include "protocol/ClientMessages.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace voxen {

namespace texts = input_texts;

namespace {

// The receiver and the message follow the first space of the argument, whatever precedes it.
void sendPrivate(EnterDispatcher& dispatcher, QStringView argument) {
    CommandParts& parts = dispatcher.parts();
    const std::optional<command_fields::PrivateCommand> command =
        command_fields::parsePrivateCommand(argument);
    if (!command) {
        parts.conversation.showNotice(texts::kInvalidCommand);
        parts.boxes.setText(InputBox::OneLine, QString());
        return;
    }
    if (!parts.connection.roster().isOpen(command->receiver)) {
        parts.conversation.showNotice(texts::kNoSuchSocket);
        parts.boxes.setText(InputBox::OneLine, QString());
        if (parts.boxes.boxInUse() == InputBox::OneLine) {
            parts.boxes.focus(InputBox::OneLine);
        }
        dispatcher.resetInput();
        return;
    }
    const ShiftJisResult encoded = toShiftJisReportingLoss(command->message);
    const bool sent = parts.connection.send(wire::privateMessage(command->receiver, encoded.bytes));
    dispatcher.resetInput();
    dispatcher.reportSend(sent, encoded.replaced);
}

void setColourScheme(EnterDispatcher& dispatcher, QStringView number) {
    CommandParts& parts = dispatcher.parts();
    const std::optional<int> scheme = command_fields::parseFlooredNumber(number);
    if (!scheme) {
        return;
    }
    if (storeColourSchemeNumber(parts.colourFile, *scheme)) {
        const QString reply =
            texts::kColourSetBefore + QString::number(*scheme) + texts::kColourSetAfter;
        parts.conversation.showNotice(reply);
        parts.conversation.showNotice(texts::kNextStart);
    } else {
        parts.conversation.showNotice(client_texts::kSaveFailed);
    }
    dispatcher.refill();
}

// An off-switch flipped; a failed write changes nothing and says so instead of the reply, which
// follows the value written.
void flip(EnterDispatcher& dispatcher, IntSetting setting, QStringView onReply,
          QStringView offReply, void (*apply)(CommandParts& parts, bool on)) {
    CommandParts& parts = dispatcher.parts();
    const bool on = parts.settings.read(setting) != 0;
    if (!parts.settings.write(setting, on ? 0 : 1)) {
        parts.conversation.showNotice(client_texts::kSaveFailed);
    } else {
        apply(parts, on);
        const QStringView reply = on ? onReply : offReply;
        if (!reply.isEmpty()) {
            parts.conversation.showNotice(reply);
        }
    }
    dispatcher.refill();
}

// A command without an argument, after which the input is refilled.
template <void (*run)(CommandParts& parts)>
void thenRefill(EnterDispatcher& dispatcher, QStringView) {
    run(dispatcher.parts());
    dispatcher.refill();
}

void showList(CommandParts& parts, bool on) {
    if (on) {
        parts.list.showList();
        parts.boxes.focus(parts.boxes.boxInUse());
    } else {
        parts.list.hideList();
    }
}

constexpr CommandRow prefix(QStringView word, void (*run)(EnterDispatcher&, QStringView)) {
    return {word, CommandMatch::Prefix, run};
}

constexpr CommandRow exact(QStringView word, void (*run)(EnterDispatcher&, QStringView)) {
    return {word, CommandMatch::Exact, run};
}

// Prefix rows first, in the order they are tried; "/p" takes every text it begins.
const std::array kCommands{
    prefix(u"/p", sendPrivate),
    prefix(u"/color ", setColourScheme),
    prefix(u"/log ",
           [](EnterDispatcher& dispatcher, QStringView name) {
               dispatcher.parts().logOpener.openNamed(name);
               dispatcher.refill();
           }),
    prefix(u"/fixed ",
           [](EnterDispatcher& dispatcher, QStringView number) {
               dispatcher.parts().fixedTarget.fixByCommand(number);
           }),
    exact(u"/exit",
          [](EnterDispatcher& dispatcher, QStringView) { dispatcher.parts().exitProgram(); }),
    exact(u"/list",
          [](EnterDispatcher& dispatcher, QStringView) {
              flip(dispatcher, client_settings::kListVisible, {}, {}, showList);
          }),
    exact(u"/front",
          [](EnterDispatcher& dispatcher, QStringView) {
              flip(dispatcher, client_settings::kFront, texts::kFrontOn, texts::kFrontOff,
                   [](CommandParts& parts, bool on) { parts.list.setListOnTop(on); });
          }),
    exact(u"/flash",
          [](EnterDispatcher& dispatcher, QStringView) {
              flip(dispatcher, client_settings::kFlash, texts::kFlashOn, texts::kFlashOff,
                   [](CommandParts&, bool) {});
          }),
    exact(u"/hint",
          [](EnterDispatcher& dispatcher, QStringView) {
              flip(dispatcher, client_settings::kHint, texts::kHintOn, texts::kHintOff,
                   [](CommandParts& parts, bool on) {
                       if (!on) {
                           parts.title.showTitleStatus();
                       }
                   });
          }),
    exact(u"/timeshow",
          [](EnterDispatcher& dispatcher, QStringView) {
              flip(dispatcher, client_settings::kTimeshow, texts::kTimeOn, texts::kTimeOff,
                   [](CommandParts& parts, bool on) { parts.conversation.setHideTime(!on); });
          }),
    exact(
        u"/?",
        thenRefill<[](CommandParts& parts) { parts.conversation.showNotice(commandListLine()); }>),
    exact(u"/help", thenRefill<[](CommandParts& parts) {
              parts.desktop.showHelp(help_pages::kContents);
              parts.desktop.showHelp(help_pages::kCommands);
          }>),
    exact(u"/refresh", thenRefill<[](CommandParts& parts) { parts.conversation.clear(); }>),
    exact(u"/state", thenRefill<[](CommandParts& parts) {
              for (const QString& line :
                   stateReport(parts.settings, parts.fixedTarget.slot(),
                               parts.connection.isClosed(), parts.conversation.hideTime())) {
                  parts.conversation.showNotice(line);
              }
          }>),
    exact(u"/fixed", thenRefill<[](CommandParts& parts) { parts.fixedTarget.release(); }>),
    exact(u"/log", thenRefill<[](CommandParts& parts) { parts.logOpener.openFolder(); }>),
    exact(u"/disconnect", thenRefill<[](CommandParts& parts) { parts.connection.disconnect(); }>),
};

bool matches(const CommandRow& row, QStringView text) {
    return row.match == CommandMatch::Exact ? text == row.word : text.startsWith(row.word);
}

}  // namespace

const CommandRow* findCommand(QStringView text) {
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [text](const CommandRow& row) { return matches(row, text); });
    return found == kCommands.end() ? nullptr : &*found;
}

QString commandListLine() {
    QStringList words;
    for (const CommandRow& row : kCommands) {
        words.append(row.word.trimmed().toString());
    }
    words.sort();
    words.removeDuplicates();
    return words.join(u' ');
}

}  // namespace voxen

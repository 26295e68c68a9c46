#include "client/input/WholeTextCommands.h"

#include "client/ClientTexts.h"
#include "client/connection/ClientConnection.h"
#include "client/input/EnterDispatcher.h"
#include "client/input/InputContext.h"
#include "client/input/InputSurface.h"
#include "client/input/InputTexts.h"
#include "client/input/StateReport.h"
#include "client/render/Conversation.h"
#include "client/window/HelpPages.h"
#include "platform/desktop/DesktopEdges.h"

#include <algorithm>
#include <array>

namespace voxen {

namespace texts = input_texts;

namespace {

// The off-switches the commands flip; the reply, if any, follows the value written.
struct SwitchCommand {
    QStringView word;
    IntSetting setting;
    QStringView onReply;  // empty: none
    QStringView offReply;
    void (*apply)(InputContext& context, bool on);
};

const std::array kSwitches{
    SwitchCommand{u"/list",
                  client_settings::kListVisible,
                  {},
                  {},
                  [](InputContext& context, bool on) {
                      if (on) {
                          context.surface.showList();
                          context.surface.focus(context.surface.boxInUse());
                      } else {
                          context.surface.hideList();
                      }
                  }},
    SwitchCommand{u"/front", client_settings::kFront, texts::kFrontOn, texts::kFrontOff,
                  [](InputContext& context, bool on) { context.surface.setListOnTop(on); }},
    SwitchCommand{u"/flash", client_settings::kFlash, texts::kFlashOn, texts::kFlashOff,
                  [](InputContext&, bool) {}},
    SwitchCommand{u"/hint", client_settings::kHint, texts::kHintOn, texts::kHintOff,
                  [](InputContext& context, bool on) {
                      if (!on) {
                          context.surface.showTitleStatus();
                      }
                  }},
    SwitchCommand{u"/timeshow", client_settings::kTimeshow, texts::kTimeOn, texts::kTimeOff,
                  [](InputContext& context, bool on) { context.conversation.setHideTime(!on); }},
};

// A failed write changes nothing and says so instead of the reply.
void flip(InputContext& context, const SwitchCommand& command) {
    const bool on = context.settings.read(command.setting) != 0;
    if (!context.settings.write(command.setting, on ? 0 : 1)) {
        context.conversation.showNotice(client_texts::kSaveFailed);
        return;
    }
    command.apply(context, on);
    const QStringView reply = on ? command.onReply : command.offReply;
    if (!reply.isEmpty()) {
        context.conversation.showNotice(reply);
    }
}

struct PlainCommand {
    QStringView word;
    void (*run)(EnterDispatcher& dispatcher);
};

const std::array kPlainCommands{
    PlainCommand{
        u"/?",
        [](EnterDispatcher& d) { d.context().conversation.showNotice(texts::kCommandList); }},
    PlainCommand{u"/help",
                 [](EnterDispatcher& d) {
                     d.context().desktop.showHelp(help_pages::kContents);
                     d.context().desktop.showHelp(help_pages::kCommands);
                 }},
    PlainCommand{u"/refresh", [](EnterDispatcher& d) { d.context().conversation.clear(); }},
    PlainCommand{u"/state",
                 [](EnterDispatcher& d) {
                     InputContext& context = d.context();
                     for (const QString& line :
                          stateReport(context.settings, context.connection.isClosed(),
                                      context.conversation.hideTime())) {
                         context.conversation.showNotice(line);
                     }
                 }},
    PlainCommand{u"/fixed", [](EnterDispatcher& d) { d.fixedTarget().release(); }},
    PlainCommand{u"/log", [](EnterDispatcher& d) { d.logOpener().openFolder(); }},
    PlainCommand{u"/disconnect", [](EnterDispatcher& d) { d.context().connection.disconnect(); }},
};

constexpr QStringView kExitWord = u"/exit";

}  // namespace

void runWholeTextCommand(EnterDispatcher& dispatcher, QStringView text) {
    InputContext& context = dispatcher.context();
    if (text == kExitWord) {
        context.surface.exitProgram();
        return;
    }
    const auto switchCommand = std::find_if(kSwitches.begin(), kSwitches.end(),
                                            [text](const auto& c) { return c.word == text; });
    const auto plainCommand = std::find_if(kPlainCommands.begin(), kPlainCommands.end(),
                                           [text](const auto& c) { return c.word == text; });
    if (switchCommand != kSwitches.end()) {
        flip(context, *switchCommand);
    } else if (plainCommand != kPlainCommands.end()) {
        plainCommand->run(dispatcher);
    } else {
        context.surface.focus(context.surface.boxInUse());
        context.conversation.showNotice(texts::kUnrecognised);
    }
    dispatcher.refill();
}

}  // namespace voxen

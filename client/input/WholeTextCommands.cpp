#include "client/input/WholeTextCommands.h"

#include "client/ClientTexts.h"
#include "client/HelpPages.h"
#include "client/connection/ClientConnection.h"
#include "client/input/InputTexts.h"
#include "client/input/StateReport.h"
#include "client/links/LogOpener.h"
#include "client/render/Conversation.h"
#include "client/surfaces/InputBoxes.h"
#include "client/surfaces/ListWindowSurface.h"
#include "client/surfaces/TitleStatus.h"
#include "client/targeting/FixedTargeting.h"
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
    void (*apply)(WholeTextCommandParts& parts, bool on);
};

const std::array kSwitches{
    SwitchCommand{u"/list",
                  client_settings::kListVisible,
                  {},
                  {},
                  [](WholeTextCommandParts& parts, bool on) {
                      if (on) {
                          parts.list.showList();
                          parts.boxes.focus(parts.boxes.boxInUse());
                      } else {
                          parts.list.hideList();
                      }
                  }},
    SwitchCommand{u"/front", client_settings::kFront, texts::kFrontOn, texts::kFrontOff,
                  [](WholeTextCommandParts& parts, bool on) { parts.list.setListOnTop(on); }},
    SwitchCommand{u"/flash", client_settings::kFlash, texts::kFlashOn, texts::kFlashOff,
                  [](WholeTextCommandParts&, bool) {}},
    SwitchCommand{u"/hint", client_settings::kHint, texts::kHintOn, texts::kHintOff,
                  [](WholeTextCommandParts& parts, bool on) {
                      if (!on) {
                          parts.title.showTitleStatus();
                      }
                  }},
    SwitchCommand{
        u"/timeshow", client_settings::kTimeshow, texts::kTimeOn, texts::kTimeOff,
        [](WholeTextCommandParts& parts, bool on) { parts.conversation.setHideTime(!on); }},
};

// A failed write changes nothing and says so instead of the reply.
void flip(WholeTextCommandParts& parts, const SwitchCommand& command) {
    const bool on = parts.settings.read(command.setting) != 0;
    if (!parts.settings.write(command.setting, on ? 0 : 1)) {
        parts.conversation.showNotice(client_texts::kSaveFailed);
        return;
    }
    command.apply(parts, on);
    const QStringView reply = on ? command.onReply : command.offReply;
    if (!reply.isEmpty()) {
        parts.conversation.showNotice(reply);
    }
}

struct PlainCommand {
    QStringView word;
    void (*run)(WholeTextCommandParts& parts);
};

const std::array kPlainCommands{
    PlainCommand{
        u"/?",
        [](WholeTextCommandParts& parts) { parts.conversation.showNotice(texts::kCommandList); }},
    PlainCommand{u"/help",
                 [](WholeTextCommandParts& parts) {
                     parts.desktop.showHelp(help_pages::kContents);
                     parts.desktop.showHelp(help_pages::kCommands);
                 }},
    PlainCommand{u"/refresh", [](WholeTextCommandParts& parts) { parts.conversation.clear(); }},
    PlainCommand{u"/state",
                 [](WholeTextCommandParts& parts) {
                     for (const QString& line :
                          stateReport(parts.settings, parts.fixedTarget.slot(),
                                      parts.connection.isClosed(), parts.conversation.hideTime())) {
                         parts.conversation.showNotice(line);
                     }
                 }},
    PlainCommand{u"/fixed", [](WholeTextCommandParts& parts) { parts.fixedTarget.release(); }},
    PlainCommand{u"/log", [](WholeTextCommandParts& parts) { parts.logOpener.openFolder(); }},
    PlainCommand{u"/disconnect",
                 [](WholeTextCommandParts& parts) { parts.connection.disconnect(); }},
};

constexpr QStringView kExitWord = u"/exit";

}  // namespace

bool WholeTextCommands::run(QStringView text) {
    if (text == kExitWord) {
        m_parts.exitProgram();
        return false;
    }
    const auto switchCommand = std::find_if(kSwitches.begin(), kSwitches.end(),
                                            [text](const auto& c) { return c.word == text; });
    const auto plainCommand = std::find_if(kPlainCommands.begin(), kPlainCommands.end(),
                                           [text](const auto& c) { return c.word == text; });
    if (switchCommand != kSwitches.end()) {
        flip(m_parts, *switchCommand);
    } else if (plainCommand != kPlainCommands.end()) {
        plainCommand->run(m_parts);
    } else {
        m_parts.boxes.focus(m_parts.boxes.boxInUse());
        m_parts.conversation.showNotice(texts::kUnrecognised);
    }
    return true;
}

}  // namespace voxen

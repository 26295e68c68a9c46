#pragma once

#include "server/settings/SettingsTable.h"

#include <functional>

namespace voxen {

class ChatServer;

// What a front end starts the server with: the settings boxes' texts as typed, the two
// check boxes and the file's announce switch.
struct StartSettings {
    SettingsTexts texts;
    bool observeFlag = kObserveFlagSetting.defaultValue;
    bool errorLog = kErrorLogSetting.defaultValue;
    bool announce = kAnnounceSetting.defaultValue;
};

enum class StartOutcome { Started, InvalidSettings, PortInUse };

// Checks the texts, freezes them into the server's config and listens on their port; each front
// end words a failure its own way. beforeListening runs once the texts passed, before the port
// is taken.
StartOutcome startFromSettings(ChatServer& server, const StartSettings& settings,
                               const std::function<void()>& beforeListening = {});

}  // namespace voxen

#include "server/ServerStart.h"

#include "server/ChatServer.h"
#include "server/settings/ServerConfig.h"
#include "server/settings/StartValidation.h"

namespace voxen {

StartOutcome startFromSettings(ChatServer& server, const StartSettings& settings,
                               const std::function<void()>& beforeListening) {
    const auto values = validateStart(settings.texts);
    if (!values) {
        return StartOutcome::InvalidSettings;
    }
    if (beforeListening) {
        beforeListening();
    }
    const ServerConfig config =
        serverConfig(*values, settings.texts.clientMax, settings.observeFlag, settings.errorLog,
                     settings.announce);
    return server.start(config, values->port) ? StartOutcome::Started : StartOutcome::PortInUse;
}

}  // namespace voxen

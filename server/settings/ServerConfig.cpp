#include "server/settings/ServerConfig.h"

namespace voxen {

ServerConfig serverConfig(const StartValues& values, QString clientMaxAsEntered, bool observeFlag,
                          bool errorLog, bool announce) {
    ServerConfig config;
    config.connectionMs = values.connection;
    config.observeMinutes = values.observe;
    config.clientMax = values.clientMax;
    config.clientMaxAsEntered = std::move(clientMaxAsEntered);
    config.strMax = values.strMax;
    config.observeFlag = observeFlag;
    config.errorLog = errorLog;
    config.announce = announce;
    return config;
}

}  // namespace voxen

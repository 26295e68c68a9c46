#pragma once

#include "server/settings/SettingsTable.h"
#include "server/settings/StartValidation.h"

#include <QString>

namespace voxen {

// The settings a running server works with, frozen at Start.
struct ServerConfig {
    int connectionMs = boxSetting(SettingsBox::Connection).defaultValue;
    int observeMinutes = boxSetting(SettingsBox::Observe).defaultValue;
    int clientMax = boxSetting(SettingsBox::ClientMax).defaultValue;
    QString clientMaxAsEntered = QString::number(boxSetting(SettingsBox::ClientMax).defaultValue);
    int strMax = boxSetting(SettingsBox::StrMax).defaultValue;
    bool observeFlag = kObserveFlagSetting.defaultValue;
    bool errorLog = kErrorLogSetting.defaultValue;
    bool announce = kAnnounceSetting.defaultValue;
};

// What Start runs with. The full server's notice quotes ClientMax as the operator typed it,
// leading zeros and all.
ServerConfig serverConfig(const StartValues& values, QString clientMaxAsEntered, bool observeFlag,
                          bool errorLog, bool announce);

}  // namespace voxen

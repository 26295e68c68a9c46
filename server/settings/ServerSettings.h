#pragma once

#include "server/settings/SettingsTable.h"

#include <QPoint>

#include <optional>

namespace voxen {

class ProfileFile;

// The ten values kept in "Vxs.ini", as read at start-up; none is range-checked here.
struct ServerSettings {
    QPoint mainTopLeft;  // twips
    int port = boxSetting(SettingsBox::Port).defaultValue;
    int connection = boxSetting(SettingsBox::Connection).defaultValue;  // milliseconds
    int observe = boxSetting(SettingsBox::Observe).defaultValue;        // minutes
    int clientMax = boxSetting(SettingsBox::ClientMax).defaultValue;
    int strMax = boxSetting(SettingsBox::StrMax).defaultValue;
    bool observeFlag = kObserveFlagSetting.defaultValue;
    bool errorLog = kErrorLogSetting.defaultValue;
    bool announce = kAnnounceSetting.defaultValue;
};

// The texts the settings boxes show for these values.
SettingsTexts settingsTexts(const ServerSettings& settings);

// Reads every key with the integer rules of the profile file; the window position defaults to
// defaultTopLeft (twips). A check box or switch key other than 0 sets it.
ServerSettings loadServerSettings(const ProfileFile& file, QPoint defaultTopLeft);

// Writes the keys one by one in their order, the position only when given; a key that cannot
// be written is skipped. Announce, which the window cannot change, is left as it is.
void saveServerSettings(const ProfileFile& file, std::optional<QPoint> topLeft,
                        const SettingsTexts& texts, bool observeFlag, bool errorLog);

}  // namespace voxen

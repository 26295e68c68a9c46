#pragma once

#include <QPoint>
#include <QStringView>

#include <optional>

namespace voxen {

class ProfileFile;

inline constexpr QStringView kServerSettingsFile = u"Vxs.ini";
inline constexpr QStringView kServerSettingsSection = u"Settings";

// The keys of "Vxs.ini", in the order they are read and written.
namespace server_keys {
inline constexpr QStringView kMainLeft = u"MainLeft";
inline constexpr QStringView kMainTop = u"MainTop";
inline constexpr QStringView kPort = u"Port";
inline constexpr QStringView kConnection = u"Connection";
inline constexpr QStringView kObserve = u"Observe";
inline constexpr QStringView kClientMax = u"ClientMax";
inline constexpr QStringView kStrMax = u"strMax";
inline constexpr QStringView kChkObserve = u"chkObserve";
inline constexpr QStringView kChkErrorLog = u"chkErrorLog";
}  // namespace server_keys

// The nine values kept in "Vxs.ini", as read at start-up; none is range-checked here.
struct ServerSettings {
    QPoint mainTopLeft;  // twips
    int port = 1103;
    int connection = 1200;  // milliseconds
    int observe = 3;        // minutes
    int clientMax = 10;
    int strMax = 150;
    bool chkObserve = true;
    bool chkErrorLog = false;
};

struct SettingsTexts;

// The texts the settings boxes show for these values.
SettingsTexts settingsTexts(const ServerSettings& settings);

// Reads every key with the integer rules of the profile file; the window position defaults to
// defaultTopLeft (twips). A check box key other than 0 shows the box ticked.
ServerSettings loadServerSettings(const ProfileFile& file, QPoint defaultTopLeft);

// Writes the keys one by one in their order, the position only when given; a key that cannot
// be written is skipped.
void saveServerSettings(const ProfileFile& file, std::optional<QPoint> topLeft,
                        const SettingsTexts& texts, bool chkObserve, bool chkErrorLog);

}  // namespace voxen

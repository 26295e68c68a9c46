#pragma once

#include "server/ServerTexts.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

namespace voxen {

inline constexpr QStringView kServerSettingsFile = u"Vxs.ini";
inline constexpr QStringView kServerSettingsSection = u"Settings";

// The window position in twips; without them the window comes up centred.
inline constexpr QStringView kMainLeftKey = u"MainLeft";
inline constexpr QStringView kMainTopKey = u"MainTop";

// The texts of the five settings boxes.
struct SettingsTexts {
    QString port;
    QString connection;
    QString observe;
    QString clientMax;
    QString strMax;
};

struct AcceptedRange {
    int low;
    int high;
};

// One settings box: its key in the file, its default, what Start accepts, how many characters
// can be typed into it and the caption beside it.
struct BoxSetting {
    QStringView key;
    int defaultValue;
    std::optional<AcceptedRange> accepted;  // none: any whole number
    int typingLimit;                        // characters; 0 for none
    // The caption states a range of its own, for the eye only: Start goes by `accepted`.
    QStringView caption;
    QString SettingsTexts::*text;

    constexpr bool accepts(qint64 value) const {
        return !accepted || (value >= accepted->low && value <= accepted->high);
    }
};

// The boxes, in the order their keys are read and written.
enum class SettingsBox { Port, Connection, Observe, ClientMax, StrMax };

inline constexpr std::array<BoxSetting, 5> kSettingsBoxes{{
    {u"Port", 1103, std::nullopt, 4, server_texts::kPortCaption, &SettingsTexts::port},
    {u"Connection", 1200, AcceptedRange{500, 9000}, 4, server_texts::kConnectCaption,
     &SettingsTexts::connection},
    {u"Observe", 3, AcceptedRange{1, 30}, 2, server_texts::kObserveCaption,
     &SettingsTexts::observe},
    {u"ClientMax", 10, AcceptedRange{2, 20}, 2, server_texts::kClientMaxCaption,
     &SettingsTexts::clientMax},
    {u"strMax", 150, AcceptedRange{150, 500}, 0, server_texts::kStrMaxCaption,
     &SettingsTexts::strMax},
}};

constexpr const BoxSetting& boxSetting(SettingsBox box) {
    return kSettingsBoxes[static_cast<std::size_t>(box)];
}

// A check box, stored as 0 or 1 after the boxes' keys.
struct CheckSetting {
    QStringView key;
    bool defaultValue;
    QStringView caption;
};

// Ticked: the watchdog sweeps repeat every Observe minutes.
inline constexpr CheckSetting kObserveFlagSetting{u"chkObserve", true,
                                                  server_texts::kObserveCaption};
// Ticked: every log line also goes to the error file.
inline constexpr CheckSetting kErrorLogSetting{u"chkErrorLog", false,
                                               server_texts::kErrorLogCaption};

// A switch kept as 0 or 1 without a box in the window, which therefore never writes it.
struct SwitchSetting {
    QStringView key;
    bool defaultValue;
};

// Set: the running server is announced on the local network.
inline constexpr SwitchSetting kAnnounceSetting{u"Announce", true};

}  // namespace voxen

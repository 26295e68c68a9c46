#pragma once

#include "server/settings/SettingsTable.h"

#include <QStringView>

#include <optional>

namespace voxen {

// The values Start runs with, once every box passed its range.
struct StartValues {
    qint64 port = 0;  // no bound here; the endpoint refuses a port it cannot use
    int connection = 0;
    int observe = 0;
    int clientMax = 0;
    int strMax = 0;
};

// nullopt when a box is empty, not a whole decimal number, or out of its range.
std::optional<StartValues> validateStart(const SettingsTexts& texts);

}  // namespace voxen

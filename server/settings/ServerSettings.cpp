#include "server/settings/ServerSettings.h"

#include "common/ProfileFile.h"
#include "server/settings/StartValidation.h"

namespace voxen {

ServerSettings loadServerSettings(const ProfileFile& file, QPoint defaultTopLeft) {
    const ServerSettings defaults;
    const auto read = [&file](QStringView key, int defaultValue) {
        return file.readInt(kServerSettingsSection, key, defaultValue);
    };
    ServerSettings s;
    s.mainTopLeft.setX(read(server_keys::kMainLeft, defaultTopLeft.x()));
    s.mainTopLeft.setY(read(server_keys::kMainTop, defaultTopLeft.y()));
    s.port = read(server_keys::kPort, defaults.port);
    s.connection = read(server_keys::kConnection, defaults.connection);
    s.observe = read(server_keys::kObserve, defaults.observe);
    s.clientMax = read(server_keys::kClientMax, defaults.clientMax);
    s.strMax = read(server_keys::kStrMax, defaults.strMax);
    s.chkObserve = read(server_keys::kChkObserve, 1) != 0;
    s.chkErrorLog = read(server_keys::kChkErrorLog, 0) != 0;
    return s;
}

void saveServerSettings(const ProfileFile& file, std::optional<QPoint> topLeft,
                        const SettingsTexts& texts, bool chkObserve, bool chkErrorLog) {
    const auto write = [&file](QStringView key, const QString& value) {
        file.writeString(kServerSettingsSection, key, value);
    };
    if (topLeft) {
        write(server_keys::kMainLeft, QString::number(topLeft->x()));
        write(server_keys::kMainTop, QString::number(topLeft->y()));
    }
    write(server_keys::kPort, texts.port);
    write(server_keys::kConnection, texts.connection);
    write(server_keys::kObserve, texts.observe);
    write(server_keys::kClientMax, texts.clientMax);
    write(server_keys::kStrMax, texts.strMax);
    write(server_keys::kChkObserve, chkObserve ? QStringLiteral("1") : QStringLiteral("0"));
    write(server_keys::kChkErrorLog, chkErrorLog ? QStringLiteral("1") : QStringLiteral("0"));
}

SettingsTexts settingsTexts(const ServerSettings& settings) {
    return {QString::number(settings.port), QString::number(settings.connection),
            QString::number(settings.observe), QString::number(settings.clientMax),
            QString::number(settings.strMax)};
}

}  // namespace voxen

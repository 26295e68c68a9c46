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
    s.mainTopLeft.setX(read(u"MainLeft", defaultTopLeft.x()));
    s.mainTopLeft.setY(read(u"MainTop", defaultTopLeft.y()));
    s.port = read(u"Port", defaults.port);
    s.connection = read(u"Connection", defaults.connection);
    s.observe = read(u"Observe", defaults.observe);
    s.clientMax = read(u"ClientMax", defaults.clientMax);
    s.strMax = read(u"strMax", defaults.strMax);
    s.chkObserve = read(u"chkObserve", 1) != 0;
    s.chkErrorLog = read(u"chkErrorLog", 0) != 0;
    return s;
}

}  // namespace voxen

namespace voxen {

void saveServerSettings(const ProfileFile& file, std::optional<QPoint> topLeft,
                        const SettingsTexts& texts, bool chkObserve, bool chkErrorLog) {
    const auto write = [&file](QStringView key, const QString& value) {
        file.writeString(kServerSettingsSection, key, value);
    };
    if (topLeft) {
        write(u"MainLeft", QString::number(topLeft->x()));
        write(u"MainTop", QString::number(topLeft->y()));
    }
    write(u"Port", texts.port);
    write(u"Connection", texts.connection);
    write(u"Observe", texts.observe);
    write(u"ClientMax", texts.clientMax);
    write(u"strMax", texts.strMax);
    write(u"chkObserve", chkObserve ? QStringLiteral("1") : QStringLiteral("0"));
    write(u"chkErrorLog", chkErrorLog ? QStringLiteral("1") : QStringLiteral("0"));
}

SettingsTexts settingsTexts(const ServerSettings& settings) {
    return {QString::number(settings.port), QString::number(settings.connection),
            QString::number(settings.observe), QString::number(settings.clientMax),
            QString::number(settings.strMax)};
}

}  // namespace voxen

#include "server/settings/ServerSettings.h"

#include "common/ProfileFile.h"

namespace voxen {

ServerSettings loadServerSettings(const ProfileFile& file, QPoint defaultTopLeft) {
    const auto read = [&file](QStringView key, int defaultValue) {
        return file.readInt(kServerSettingsSection, key, defaultValue);
    };
    const auto readBox = [&read](SettingsBox box) {
        return read(boxSetting(box).key, boxSetting(box).defaultValue);
    };
    const auto readCheck = [&read](const auto& check) {
        return read(check.key, check.defaultValue ? 1 : 0) != 0;
    };
    ServerSettings s;
    s.mainTopLeft.setX(read(kMainLeftKey, defaultTopLeft.x()));
    s.mainTopLeft.setY(read(kMainTopKey, defaultTopLeft.y()));
    s.port = readBox(SettingsBox::Port);
    s.connection = readBox(SettingsBox::Connection);
    s.observe = readBox(SettingsBox::Observe);
    s.clientMax = readBox(SettingsBox::ClientMax);
    s.strMax = readBox(SettingsBox::StrMax);
    s.observeFlag = readCheck(kObserveFlagSetting);
    s.errorLog = readCheck(kErrorLogSetting);
    s.announce = readCheck(kAnnounceSetting);
    return s;
}

void saveServerSettings(const ProfileFile& file, std::optional<QPoint> topLeft,
                        const SettingsTexts& texts, bool observeFlag, bool errorLog) {
    const auto write = [&file](QStringView key, const QString& value) {
        file.writeString(kServerSettingsSection, key, value);
    };
    const auto writeCheck = [&write](const CheckSetting& check, bool ticked) {
        write(check.key, ticked ? QStringLiteral("1") : QStringLiteral("0"));
    };
    if (topLeft) {
        write(kMainLeftKey, QString::number(topLeft->x()));
        write(kMainTopKey, QString::number(topLeft->y()));
    }
    for (const BoxSetting& box : kSettingsBoxes) {
        write(box.key, texts.*box.text);
    }
    writeCheck(kObserveFlagSetting, observeFlag);
    writeCheck(kErrorLogSetting, errorLog);
}

SettingsTexts settingsTexts(const ServerSettings& settings) {
    return {QString::number(settings.port), QString::number(settings.connection),
            QString::number(settings.observe), QString::number(settings.clientMax),
            QString::number(settings.strMax)};
}

}  // namespace voxen

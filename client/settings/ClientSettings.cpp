#include "client/settings/ClientSettings.h"

namespace voxen {

namespace {
constexpr QStringView kSection = u"Settings";
constexpr int kStringBuffer = 16;
}  // namespace

int ClientSettings::read(IntSetting setting, int defaultValue) const {
    return m_file.readInt(kSection, setting.key, defaultValue);
}

int ClientSettings::readCount(IntSetting setting) const {
    bool whole = false;
    const int count = m_file.readString(kSection, setting.key, u"", kStringBuffer).toInt(&whole);
    return whole && count >= 0 ? count : setting.defaultValue;
}

QString ClientSettings::read(StringSetting setting) const {
    return untilFirstNul(
        m_file.readString(kSection, setting.key, setting.defaultValue, kStringBuffer));
}

bool ClientSettings::write(IntSetting setting, int value) const {
    return m_file.writeString(kSection, setting.key, QString::number(value));
}

bool ClientSettings::write(StringSetting setting, QStringView value) const {
    return m_file.writeString(kSection, setting.key, value);
}

QStringList nowSettingsNotices(const ClientSettings& settings) {
    using namespace client_settings;
    return {u">  Host: " + settings.read(kRemoteHost), u">  Port: " + settings.read(kPort),
            u">  HandleName: " + settings.read(kHandleName)};
}

}  // namespace voxen

#pragma once

#include "common/ProfileFile.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace voxen {

inline constexpr QStringView kClientSettingsFile = u"vxc.ini";

struct IntSetting {
    QStringView key;
    int defaultValue;
};

struct StringSetting {
    QStringView key;
    QStringView defaultValue;
};

// The keys of "vxc.ini", section "Settings". The switches are off-switches: 0 means on.
namespace client_settings {
inline constexpr IntSetting kMainLeft{u"MainLeft", 0};  // default: centred, computed
inline constexpr IntSetting kMainTop{u"MainTop", 0};
inline constexpr IntSetting kMainHeight{u"MainHeight", 0};  // default: the design size
inline constexpr IntSetting kMainWidth{u"MainWidth", 0};
inline constexpr IntSetting kListLeft{u"ListLeft", 0};  // default: right of the main window
inline constexpr IntSetting kListTop{u"ListTop", 0};
inline constexpr IntSetting kListHeight{u"ListHeight", 0};
inline constexpr IntSetting kListWidth{u"ListWidth", 0};
inline constexpr IntSetting kListVisible{u"ListVisible", 0};
inline constexpr IntSetting kFront{u"Front", 1};
inline constexpr IntSetting kFlash{u"flash", 1};
inline constexpr IntSetting kHint{u"Hint", 0};
inline constexpr IntSetting kTimeshow{u"Timeshow", 0};
inline constexpr IntSetting kFixedTarget{u"pFixed", 0};
inline constexpr IntSetting kMaxLines{u"MaxLines", 20000};  // 0 keeps every line
inline constexpr StringSetting kRemoteHost{u"RemoteHost", u"未設定"};
inline constexpr StringSetting kPort{u"Port", u"未設定"};
inline constexpr StringSetting kHandleName{u"HandleName", u"未設定"};
}  // namespace client_settings

// "vxc.ini", read anew at every use so that a value just written is in force at once.
class ClientSettings {
public:
    explicit ClientSettings(ProfileFile file) : m_file(std::move(file)) {}

    const ProfileFile& file() const { return m_file; }

    int read(IntSetting setting) const { return read(setting, setting.defaultValue); }
    int read(IntSetting setting, int defaultValue) const;
    // At most 15 bytes of the value, cut at a character boundary, as a 16-byte buffer holds.
    QString read(StringSetting setting) const;
    // A count: the default unless the value is a whole number from 0 up.
    int readCount(IntSetting setting) const;
    // True when an off-switch is on (stored 0).
    bool isOn(IntSetting setting) const { return read(setting) == 0; }

    bool write(IntSetting setting, int value) const;
    // The value as given; false when it could not be stored.
    bool write(StringSetting setting, QStringView value) const;

private:
    ProfileFile m_file;
};

// A string value as the program's 16-byte buffer holds it: it ends at the first NUL.
inline QString untilFirstNul(const QString& value) {
    const qsizetype nul = value.indexOf(QChar(u'\0'));
    return nul < 0 ? value : value.first(nul);
}

// The three stored connection settings as the client reports them.
QStringList nowSettingsNotices(const ClientSettings& settings);

}  // namespace voxen

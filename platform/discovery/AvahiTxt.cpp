#include "platform/discovery/AvahiTxt.h"

#include <QDBusMetaType>

namespace voxen::avahi {

void registerTxtType() {
    qDBusRegisterMetaType<QByteArrayList>();
}

QByteArrayList txtToDbus(const TxtRecord& txt) {
    QByteArrayList entries;
    entries.reserve(static_cast<qsizetype>(txt.size()));
    for (const auto& [key, value] : txt) {
        entries.append(key + '=' + value);
    }
    return entries;
}

TxtRecord txtFromDbus(const QByteArrayList& entries) {
    TxtRecord txt;
    for (const QByteArray& entry : entries) {
        const qsizetype equals = entry.indexOf('=');
        const QByteArray key = equals < 0 ? entry : entry.left(equals);
        if (key.isEmpty()) {
            continue;
        }
        txt.emplace_back(key, equals < 0 ? QByteArray() : entry.mid(equals + 1));
    }
    return txt;
}

}  // namespace voxen::avahi

#pragma once

#include <QString>
#include <QStringView>

// What the client says of the servers it finds on the local network, exactly as the user sees it.
namespace voxen::discovery_texts {

// server: "address:port".
inline QString serverFound(const QString& server, const QString& name, int users, int max) {
    return u"*** LAN上のサーバ: " + server + u" (" + name + u' ' + QString::number(users) + u'/' +
           QString::number(max) + u"人) ***";
}

inline QString serverGone(const QString& server) {
    return u"*** LAN上のサーバがなくなりました: " + server + u" ***";
}

}  // namespace voxen::discovery_texts

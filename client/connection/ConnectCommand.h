#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace voxen {

// "[Host[:Port[:HandleName]]]" with the stored values filling what is left out.
struct ConnectTarget {
    QString host;
    QString port;        // empty: the stored one is read when connecting
    QString handleName;  // empty: the stored one stays
    bool operator==(const ConnectTarget&) const = default;
};

// The stored values as read for the command, each the missing-key default when not stored.
struct StoredConnectValues {
    QString host;
    QString port;
    QString handleName;
};

struct ConnectCommandCheck {
    std::optional<ConnectTarget> target;
    QStringView refusal;  // the notice of the first failing check, when there is no target
};

ConnectCommandCheck checkConnectCommand(QStringView text, const StoredConnectValues& stored);

// A port to connect to: ASCII digits only, 1 to 65535.
std::optional<quint16> connectablePort(QStringView port);

}  // namespace voxen

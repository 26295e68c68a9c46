#pragma once

#include "platform/discovery/TxtRecord.h"

#include <QStringView>

#include <optional>

// How a server shows itself to the clients of its local network: a DNS-SD service of its own
// type whose TXT record tells how full it is.
namespace voxen::lan {

inline constexpr QStringView kServiceType = u"_voxen._tcp";

// What the TXT record tells of a server.
struct ServerOccupancy {
    int users = 0;   // registered participants
    int max = 0;     // ClientMax
    int strMax = 0;  // the length limit of a line
    bool operator==(const ServerOccupancy&) const = default;
};

// txtvers=1, users, max, strmax, in this order.
TxtRecord serviceTxt(const ServerOccupancy& occupancy);

// The values of a record of version 1; nullopt when the version is another or a value is missing
// or no decimal number. Keys are compared without regard to case, as DNS-SD wants; unknown keys
// are passed over, so that a later version may add some.
std::optional<ServerOccupancy> readServiceTxt(const TxtRecord& txt);

}  // namespace voxen::lan

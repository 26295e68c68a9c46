#pragma once

#include <QStringList>

namespace voxen {

class ClientSettings;

// The lines of "/state": the connection, the stored connection values and every switch.
QStringList stateReport(const ClientSettings& settings, int fixedSlot, bool connectionClosed,
                        bool hideTime);

}  // namespace voxen

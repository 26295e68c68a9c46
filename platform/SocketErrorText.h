#pragma once

#include <QString>

namespace voxen {

// The Japanese description an endpoint's errorOccurred event carries for a SocketErrorNumber; a
// generic one for a number without its own.
QString socketErrorText(int number);

// InvalidArgument for a port outside 0..65535, naming the port.
QString invalidPortDescription(qint64 port);

// SendBacklogExceeded, naming the cap that was passed.
QString sendBacklogDescription(qint64 cap);

}  // namespace voxen

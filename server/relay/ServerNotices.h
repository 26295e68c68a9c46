#pragma once

#include <QString>

// The texts of the server's notices and log lines; a caller puts the time stamp in front.
namespace voxen::notices {

QString socketAssigned(int slot);
QString socketClosed(int slot);
QString sameAddress(int existing, int slot);
QString sameHandleName(int existing, int slot);
QString watchdogClosed(int slot);
QString adminClosedUnregistered(int slot);
QString adminClosed(int slot);
QString serverDown();

QString lengthInvalid(int slot);
QString privateWithoutSeparator(int slot);
QString registrationWithoutSeparator(int slot);
QString unknownCommand(int slot);
QString clientMaxReached(const QString& clientMaxAsEntered);
QString endpointError(int number, const QString& description);

}  // namespace voxen::notices

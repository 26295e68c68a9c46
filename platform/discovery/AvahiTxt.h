#pragma once

#include "platform/discovery/TxtRecord.h"

#include <QByteArrayList>

// A TXT record as the daemon's D-Bus interface carries it: one "key=value" byte string an entry.
namespace voxen::avahi {

// Makes the record's D-Bus type, aay, known to Qt D-Bus both ways; before the first call.
void registerTxtType();

QByteArrayList txtToDbus(const TxtRecord& txt);

// Splits each entry at its first '='; one without is a key with an empty value, and one without
// a key is passed over, as DNS-SD wants.
TxtRecord txtFromDbus(const QByteArrayList& entries);

}  // namespace voxen::avahi

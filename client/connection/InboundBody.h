#pragma once

#include <QByteArrayView>
#include <QString>

namespace voxen {

// What one message body from the server asks of the client.
struct InboundBody {
    enum class Kind { Show, Row, LengthLimit, Ignore };
    Kind kind = Kind::Ignore;
    QString text;    // Show: the line, tag still in front; Row: the row's text
    int number = 0;  // Row: the slot; LengthLimit: the limit, 0 for none
    bool operator==(const InboundBody&) const = default;
};

// Roster entries become rows, the length limit a number, anything else a line to show. Bodies
// the server never sends (a roster entry without its fields or outside the slots, a limit that
// is no 16-bit number) are ignored.
InboundBody readInboundBody(QByteArrayView body);

}  // namespace voxen

#pragma once

#include "protocol/ServerMessageParsers.h"

#include <QByteArrayView>

#include <variant>

// Each body the server sends, framing already taken off, read once into what it is.
namespace voxen::wire {

// The lines for the conversation, each without its kind tag, as views into the body read: their
// fields are not checked, since the client shows a line whose stamp or arrows are off all the
// same.
struct PublicLineText {
    QByteArrayView text;
    bool operator==(const PublicLineText&) const = default;
};
struct PrivateLineText {
    QByteArrayView text;
    bool operator==(const PrivateLineText&) const = default;
};
struct SystemNoticeText {
    QByteArrayView text;
    bool operator==(const SystemNoticeText&) const = default;
};

// A body the server never sends: a roster entry without its fields or beyond the slot ceiling,
// or a length limit that is no 16-bit number.
struct MalformedBody {
    bool operator==(const MalformedBody&) const = default;
};

using ServerBody = std::variant<PublicLineText, PrivateLineText, SystemNoticeText, RosterEntry,
                                FreeEntry, LengthLimit, MalformedBody>;

// By its kind tag, compared exactly; a body with none, or with one no server line has, is a
// public line. "com;" with no ";" after it holds no entry's fields and is a public line of what
// follows the tag.
ServerBody readServerBody(QByteArrayView body);

}  // namespace voxen::wire

#pragma once

#include "protocol/ServerBody.h"

#include <QString>

#include <optional>

namespace voxen {

// Whose line it is and how it is drawn: the client's own notices and start banner, drawn whole in
// their colour and never logged, and the server's private lines, system notices and public lines.
enum class LineKind { Notice, Banner, Private, ServerNotice, Public };

// One line for the conversation; the text of a server line as it arrived, without its kind tag.
struct ConversationLine {
    LineKind kind = LineKind::Public;
    QString text;
    bool operator==(const ConversationLine&) const = default;
};

// The line a body of the server's shows, read from code page 932; nullopt for a body that is no
// line (a roster entry, the length limit, a malformed body).
std::optional<ConversationLine> serverLine(const wire::ServerBody& body);

}  // namespace voxen

#pragma once

#include "client/render/ConversationLine.h"
#include "client/render/LinkScanner.h"
#include "client/settings/ColourScheme.h"
#include "platform/richtext/RichTextView.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace voxen {

// One line as the conversation view shows it, with its addresses (positions within the line) and
// the text that goes to the conversation log, for the server's lines only.
struct ComposedLine {
    LineKind kind = LineKind::Public;
    std::vector<TextRun> runs;
    std::vector<FoundLink> links;
    std::optional<QString> logText;
};

// The line in the scheme's colours for its kind. With hideTime the time stamp of a server line
// and the spaces after it are dropped. A CR or LF becomes a space, so one body is one line; any
// other control character but TAB becomes "?" in the view and the log alike.
ComposedLine composeLine(const ConversationLine& line, const ColourScheme& colours, bool hideTime);

// The characters of the line as the view shows them, without their colours.
QString plainText(const ComposedLine& line);

// The server line without its time stamp and the spaces after it; a line shorter than a time
// stamp is kept whole.
QStringView stripTime(QStringView line);

}  // namespace voxen

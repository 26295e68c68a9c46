#pragma once

#include <QString>

#include <optional>

namespace voxen {

class YesNoQuestion;

// What leaving the multi-line box with Shift+Enter reads.
struct MultiLineText {
    QString text;        // line breaks as "\r\n"
    bool closed = true;  // the connection
    int limit = 0;       // the received length limit; 0 is none
};

// The text for the one-line box's Enter, whole, or cut to the received limit when the user
// agreed to the cut; nothing when the text is empty or, asked about an over-long text while
// connected, the user keeps it.
std::optional<QString> handOverText(const MultiLineText& from, YesNoQuestion& question);

// At most length characters, never ending inside a line break or a surrogate pair.
QString cutToLength(const QString& text, int length);

}  // namespace voxen

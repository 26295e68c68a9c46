#pragma once

#include "client/surfaces/TitleBar.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace voxen {

// What the main window's title depends on, read afresh at every event.
struct TitleFacts {
    bool closed = true;
    bool hintsOn = true;            // "Hint" is 0
    int fixedSlot = 0;              // "pFixed"
    qsizetype multiLineLength = 0;  // characters, a line break counted as "\r\n"
    int limit = 0;                  // the received length limit; 0 is none
};

// Decides what the title bar shows: the connect prompt while closed, else the plain title or a
// hint while the title is free, or a status (the fixed target, an over-long multi-line text)
// that stays until its condition is gone. The rules keep the title they last gave; each event
// gives the title to set, or nothing when the title stays as it is.
class TitleRules {
public:
    TitleRules();

    // The title last given; the connect prompt until the first change.
    const QString& shown() const { return m_shown; }

    // False while the title shows a status.
    bool isFree() const { return m_free; }
    void setFree(bool free) { m_free = free; }

    // A title that leaves the title free: the plain title on connecting, the connect prompt
    // once the connection is gone.
    std::optional<QString> showFree(FreeTitle title);
    // The pointer moved over, or the focus went to, an element with this hint.
    std::optional<QString> showHint(const TitleFacts& facts, QStringView hint);
    // The fixed target or the multi-line text changed.
    std::optional<QString> showStatus(const TitleFacts& facts);
    // The multi-line box's text changed.
    std::optional<QString> multiLineChanged(const TitleFacts& facts);

private:
    std::optional<QString> changeTo(const QString& wanted, bool plain = false);

    bool m_free = true;
    QString m_shown;
    bool m_plainShown = false;  // the plain title, not a hint, a status or the prompt
};

// Longer than a limit that is there.
bool isOverLength(qsizetype length, int limit);

}  // namespace voxen

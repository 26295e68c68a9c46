#pragma once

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
// that stays until its condition is gone. Each event gives the title to set, or nothing when
// the title stays as it is.
class TitleRules {
public:
    // False while the title shows a status.
    bool isFree() const { return m_free; }
    void setFree(bool free) { m_free = free; }

    // The pointer moved over, or the focus went to, an element with this hint.
    std::optional<QString> showHint(const TitleFacts& facts, const QString& title,
                                    QStringView hint);
    // The fixed target or the multi-line text changed.
    std::optional<QString> showStatus(const TitleFacts& facts, const QString& title);
    // The multi-line box's text changed.
    std::optional<QString> multiLineChanged(const TitleFacts& facts, const QString& title);

private:
    bool m_free = true;
};

// Longer than a limit that is there.
bool isOverLength(qsizetype length, int limit);

}  // namespace voxen

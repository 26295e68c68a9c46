#pragma once

#include <QString>

#include <vector>

namespace voxen::bench {

// The ways lines reach a view. Each runs in a fresh visible window, and the event loop runs
// after every arrival so that layout and painting are paid as a user's screen pays them.
enum class Feed {
    // A bare QTextEdit: the runs through one cursor at the end, one line per arrival, and the
    // caret put at the end after each arrival so the newest line is in sight.
    FloorPerLine,
    FloorBlocks,  // the same, 100 lines per edit block and arrival
    // The same two without following the end: the new lines are never painted, which no chat
    // view can afford; shown for reference only.
    StillFloorPerLine,
    StillFloorBlocks,
    ClientPerLine,  // the client's conversation, one line per arrival
    ClientBurst,    // the client's conversation, 100 lines per arrival
    // The client's conversation one line per arrival, holding at most the default MaxLines
    // lines, so that once full the oldest go.
    ClientLimitedPerLine,
};

const char* feedName(Feed feed);

// Lines per second over the lines given, after `before` lines were put in by bursts.
double linesPerSecond(Feed feed, const std::vector<QString>& lines, int before = 0);

// Resident memory (KB) added by putting the lines in with the feed.
long residentGrowthKb(Feed feed, const std::vector<QString>& lines);

}  // namespace voxen::bench

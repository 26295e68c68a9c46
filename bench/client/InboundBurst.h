#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace voxen::bench {

// What one burst cost the client.
struct BurstCost {
    qint64 nanoseconds = 0;  // from the first byte written until the view showed the last line
    long residentKb = 0;     // the resident memory the burst added
    long residentEndKb = 0;  // the process's at the end, before any heap memory is handed back
    qint64 paragraphsAdded = 0;
    qint64 linesHeld = 0;  // by the view at the end, every paragraph but the last, empty one
};

// A server on loopback writes the lines, framed and in Shift-JIS, as one burst of blocking sends
// into a client window on the current platform: the real endpoint, connection, framing,
// decoding, composing and view. `settings` is the [Settings] section of the window's vxc.ini,
// key lines ending in CR LF. False, saying why in `failure`, when the last line did not arrive
// in time.
bool deliverBurst(const std::vector<QString>& lines, const QByteArray& settings, BurstCost& cost,
                  QString& failure);

// The same with `count` lines, line n being lineAt(n), framed by the peer as it writes them, so
// that the benchmark holds no more than a few thousand of them at any time.
using LineAt = std::function<QString(qint64)>;
bool deliverLines(qint64 count, const LineAt& lineAt, const QByteArray& settings, BurstCost& cost,
                  QString& failure);

// Lines per second of a burst into a view that keeps every line, which must hold all of them,
// the last as composed. Returns 0 and says why in `failure` when it does not.
double inboundLinesPerSecond(const std::vector<QString>& lines, QString& failure);

}  // namespace voxen::bench

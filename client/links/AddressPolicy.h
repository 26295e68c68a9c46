#pragma once

#include <QString>
#include <QUrl>

namespace voxen {

// Addresses come from other participants' lines, so what a click hands to the desktop's handler
// is decided here first.
struct AddressDecision {
    enum class Verdict { Open, TooLong, Refused };
    Verdict verdict = Verdict::Refused;
    // What to open; empty unless the verdict is Open.
    QUrl url;
};

// Longer addresses are not opened: a handler given tens of kilobytes in one argument is not
// something a click should risk, and no real address needs more.
inline constexpr qsizetype kLongestAddress = 2048;

// Refused: what does not parse as a URL, a local file, and an address whose part after "//"
// begins with "-", which a handler would read as an option of its own ("telnet://-lroot@h").
// A "mailto:" address loses its attachment parameters, so that a click cannot send one of the
// user's files; the other parameters stay as they were, in their order.
AddressDecision decideAddress(const QString& text);

}  // namespace voxen

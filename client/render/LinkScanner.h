#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace voxen {

// An address in a shown line: its first character's position (from 0) and its length. The
// characters stay in the line, so addresses nested in one another cost no copies.
struct FoundLink {
    qsizetype position = 0;
    qsizetype length = 0;

    friend bool operator==(const FoundLink&, const FoundLink&) = default;
};

// True when any of the nine schemes occurs anywhere in the text.
bool containsLinkScheme(QStringView text);

// A relayed line carries at most 1006 bytes of text, so fewer than 180 addresses begin in it. A
// line with more came from no server of ours; as every search for the next address reads the rest
// of the line, the count is bounded here.
inline constexpr std::size_t kMostLinksInALine = 256;

// Every address, in the order found, at most kMostLinksInALine. After each find the search goes
// on one character after the address's start, so an address inside another yields a link of its
// own.
std::vector<FoundLink> findLinks(QStringView shown);

// A character that may continue an address: one whose code page 932 form is a single byte from
// 33 to 159. Spaces, controls, half-width katakana and double-byte characters end an address.
bool isLinkCharacter(QChar c);

}  // namespace voxen

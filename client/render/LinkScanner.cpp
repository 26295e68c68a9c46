#include "client/render/LinkScanner.h"

#include "common/ShiftJis.h"

#include <array>

namespace voxen {

namespace {

// Every search tries them in this order, so "news://" wins over "snews://".
constexpr std::array<QStringView, 9> kSchemes = {u"http://", u"ftp://",   u"news://",
                                                 u"mailto:", u"https://", u"gopher://",
                                                 u"nntp://", u"snews://", u"telnet://"};

// The scheme that the window before the candidate holds; the window ends two characters before
// the candidate, so a scheme that ends right before it is not seen.
QStringView narrowed(QStringView text, QStringView candidate, qsizetype from, qsizetype at) {
    if (from >= at) {
        return candidate;
    }
    const QStringView window = text.sliced(from, at - from - 1);
    for (const QStringView scheme : kSchemes) {
        const qsizetype inWindow = window.indexOf(scheme);
        if (inWindow >= 0) {
            return narrowed(window, scheme, 0, inWindow);
        }
    }
    return candidate;
}

// The scheme to look for next; the first in the fixed order when none occurs, which then is not
// found either.
QStringView earliestScheme(QStringView text, qsizetype from) {
    for (const QStringView scheme : kSchemes) {
        const qsizetype at = text.indexOf(scheme, from);
        if (at >= 0) {
            return narrowed(text, scheme, from, at);
        }
    }
    return kSchemes.front();
}

int singleByteCode(QChar c) {
    const QByteArray bytes = toShiftJis(QStringView(&c, 1));
    return bytes.size() == 1 ? static_cast<unsigned char>(bytes[0]) : -1;
}

}  // namespace

bool isLinkCharacter(QChar c) {
    if (c.unicode() < 0x7F) {
        return c.unicode() > 32;
    }
    // Conversions are remembered: 0 unknown, 1 yes, 2 no.
    static std::array<quint8, 0x10000> known{};
    quint8& entry = known[c.unicode()];
    if (entry == 0) {
        const int code = singleByteCode(c);
        entry = code > 32 && code < 160 ? 1 : 2;
    }
    return entry == 1;
}

bool containsLinkScheme(QStringView text) {
    for (const QStringView scheme : kSchemes) {
        if (text.contains(scheme)) {
            return true;
        }
    }
    return false;
}

std::vector<FoundLink> findLinks(QStringView shown) {
    std::vector<FoundLink> links;
    qsizetype from = 0;
    while (links.size() < kMostLinksInALine) {
        const qsizetype start = shown.indexOf(earliestScheme(shown, from), from);
        if (start < 0) {
            break;
        }
        qsizetype end = start;
        while (end < shown.size() && isLinkCharacter(shown[end])) {
            ++end;
        }
        links.push_back({start, end - start});
        from = start + 1;
    }
    return links;
}

}  // namespace voxen

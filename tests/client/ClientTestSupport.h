#pragma once

#include "client/render/LinkTable.h"
#include "client/settings/ColourScheme.h"
#include "common/ShiftJis.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace voxen::testing {

// The table's entries, oldest first, in the view's numbering.
inline std::vector<LinkEntry> linkEntries(const LinkTable& links) {
    std::vector<LinkEntry> entries;
    for (qsizetype i = 0; i < links.size(); ++i) {
        entries.push_back(links.at(i));
    }
    return entries;
}

// A scheme in which every kind of text has a colour of its own.
inline ColourScheme distinctColours() {
    ColourScheme colours;
    colours.text = 0x111111;
    colours.background = 0x010101;
    colours.system = 0x222222;
    colours.time = 0x333333;
    colours.privateLine = 0x444444;
    colours.start = 0x555555;
    colours.link = 0x666666;
    return colours;
}

// The lines of a code page 932 file with CRLF line ends; empty when it does not exist.
inline QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QString text = fromShiftJis(file.readAll());
    if (text.endsWith(u"\r\n")) {
        text.chop(2);
    }
    return text.split(QStringLiteral("\r\n"));
}

}  // namespace voxen::testing

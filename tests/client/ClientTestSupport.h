#pragma once

#include "client/render/LinkTable.h"
#include "common/ShiftJis.h"
#include "tests/client/DistinctColours.h"

#include <QFile>
#include <QStringList>

#include <vector>

namespace voxen::testing {

// The "/?" reply, exactly.
inline constexpr QStringView kCommandListReply =
    u"/? /color /disconnect /exit /fixed /flash /front /help /hint /list /log /p /refresh /state "
    u"/timeshow";

// The table's entries, oldest first, in the view's numbering.
inline std::vector<LinkEntry> linkEntries(const LinkTable& links) {
    std::vector<LinkEntry> entries;
    for (qsizetype i = 0; i < links.size(); ++i) {
        entries.push_back(links.at(i));
    }
    return entries;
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

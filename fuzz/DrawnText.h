#pragma once

#include <QString>

// A body as the conversation draws and logs it: a CR or LF as a space, every other control
// character but TAB as "?".
inline QString drawnText(QString body) {
    for (QChar& c : body) {
        if (c == u'\r' || c == u'\n') {
            c = u' ';
        } else if (c != u'\t' && (c.unicode() < 0x20 || c.unicode() == 0x7F)) {
            c = u'?';
        }
    }
    return body;
}

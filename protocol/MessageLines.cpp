#include "protocol/MessageLines.h"

namespace voxen::wire {

QByteArray withoutLineBreaks(QByteArrayView line) {
    QByteArray clean = line.toByteArray();
    for (char& c : clean) {
        if (c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return clean;
}

}  // namespace voxen::wire

// Rewrites the Port key of a settings file through the profile writer, alternating two values,
// so that a test can kill it at any moment of a write. Arguments: file, first value, second
// value, number of writes (0: until killed). Prints "ready" before the first write.
#include "common/ProfileFile.h"

#include <QString>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 5) {
        return 2;
    }
    const voxen::ProfileFile file(QString::fromLocal8Bit(argv[1]));
    const QString values[2] = {QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])};
    const long writes = std::strtol(argv[4], nullptr, 10);
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (long i = 0; writes == 0 || i < writes; ++i) {
        if (!file.writeString(u"Settings", u"Port", values[i % 2])) {
            return 1;
        }
    }
    return 0;
}

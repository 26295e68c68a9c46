#include "common/ProgramDirectory.h"

#include <QCoreApplication>

namespace voxen {

QString programDirectory() {
    QString home = qEnvironmentVariable("VOXEN_HOME");
    if (!home.isEmpty()) {
        return home;
    }
    return QCoreApplication::applicationDirPath();
}

QString programFile(const QString& fileName) {
    QString directory = programDirectory();
    if (!directory.endsWith(u'/')) {
        directory += u'/';
    }
    return directory + fileName;
}

}  // namespace voxen

#include "common/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace voxen {
namespace {

const QString kDataFolder = QStringLiteral("voxen");

bool sameDirectory(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString chooseProgramDirectory(const ProgramDirectoryFacts& facts) {
    if (!facts.homeVariable.isEmpty()) {
        return facts.homeVariable;
    }
    const bool besideTheProgram =
        facts.executableDirectoryWritable && !facts.executableDirectoryIsInstallBinDirectory;
    if (besideTheProgram || facts.dataHome.isEmpty()) {
        return facts.executableDirectory;
    }
    return facts.dataHome + u'/' + kDataFolder;
}

ProgramDirectoryFacts programDirectoryFacts(const QString& executableDirectory,
                                            const QString& installBinDirectory) {
    return {
        .homeVariable = qEnvironmentVariable("VOXEN_HOME"),
        .executableDirectory = executableDirectory,
        .executableDirectoryWritable = QFileInfo(executableDirectory).isWritable(),
        .executableDirectoryIsInstallBinDirectory =
            sameDirectory(executableDirectory, installBinDirectory),
        .dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
    };
}

QString programDirectoryFor(const QString& executableDirectory,
                            const QString& installBinDirectory) {
    const ProgramDirectoryFacts facts =
        programDirectoryFacts(executableDirectory, installBinDirectory);
    const QString directory = chooseProgramDirectory(facts);
    if (facts.homeVariable.isEmpty() && directory != executableDirectory) {
        // A failure shows later, where a file cannot be written and the program says so.
        QDir().mkpath(directory);
    }
    return directory;
}

QString programDirectory() {
    return programDirectoryFor(QCoreApplication::applicationDirPath(),
                               QStringLiteral(VOXEN_INSTALL_BINDIR));
}

QString programFile(const QString& fileName) {
    QString directory = programDirectory();
    if (!directory.endsWith(u'/')) {
        directory += u'/';
    }
    return directory + fileName;
}

}  // namespace voxen

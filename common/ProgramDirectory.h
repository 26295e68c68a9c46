#pragma once

#include <QString>

namespace voxen {

// What decides where a program keeps its settings, error files and logs.
struct ProgramDirectoryFacts {
    QString homeVariable;  // $VOXEN_HOME, empty when unset
    QString executableDirectory;
    bool executableDirectoryWritable = false;
    // An installed program never writes beside itself, even as root: /usr belongs to the
    // package manager.
    bool executableDirectoryIsInstallBinDirectory = false;
    QString dataHome;  // $XDG_DATA_HOME or ~/.local/share
};

// $VOXEN_HOME when set and not empty; else the executable's directory when it may be written;
// else <data home>/voxen.
QString chooseProgramDirectory(const ProgramDirectoryFacts& facts);

// The facts for an executable in executableDirectory, read from the environment and the file
// system; installBinDirectory is where installation puts the programs.
ProgramDirectoryFacts programDirectoryFacts(const QString& executableDirectory,
                                            const QString& installBinDirectory);

// chooseProgramDirectory() for this program, with the data home's folder created when it is the
// one chosen.
QString programDirectoryFor(const QString& executableDirectory, const QString& installBinDirectory);

// programDirectoryFor() this executable and the installation's bin directory.
QString programDirectory();

// programDirectory() + "/" + fileName (no second '/' when the directory ends with one).
QString programFile(const QString& fileName);

}  // namespace voxen

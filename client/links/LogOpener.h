#pragma once

#include <QString>
#include <QStringView>

namespace voxen {

class DesktopEdges;
class YesNoQuestion;

// "/log" and "/log " + name: the program's folder or one day's conversation log in it, with the
// desktop's default handler. A failure is told in a question that offers the folder instead.
class LogOpener {
public:
    LogOpener(QString programDirectory, DesktopEdges& desktop, YesNoQuestion& question);

    void openFolder();
    // name + ".txt" in the program's folder, the name taken literally: "#", "?" and "%" are path
    // characters like any other. Only a regular file whose real path lies inside the folder is
    // opened; anything else counts as missing.
    void openNamed(QStringView name);

private:
    // The code of why the file could not be opened; 0 when it was.
    int openFile(QStringView name);

    QString m_directory;
    DesktopEdges& m_desktop;
    YesNoQuestion& m_question;
};

}  // namespace voxen

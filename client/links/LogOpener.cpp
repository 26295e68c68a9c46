#include "client/links/LogOpener.h"

#include "client/links/LogTexts.h"
#include "client/surfaces/YesNoQuestion.h"
#include "platform/desktop/DesktopEdges.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace voxen {

namespace texts = log_texts;

namespace {

constexpr QStringView kLogSuffix = u".txt";

// The codes of the desktop shell's failures, kept so that the user meets the numbers they know.
constexpr int kNoFileNamed = -1;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kUnclearCause = 31;

QStringView failureText(int code) {
    switch (code) {
        case kNoFileNamed:
            return texts::kNoFileNamed;
        case kFileNotFound:
            return texts::kFileNotFound;
        case kPathNotFound:
            return texts::kPathNotFound;
        default:
            return texts::kUnclearCause;
    }
}

}  // namespace

LogOpener::LogOpener(QString programDirectory, DesktopEdges& desktop, YesNoQuestion& question)
    : m_directory(std::move(programDirectory)), m_desktop(desktop), m_question(question) {}

void LogOpener::openFolder() {
    m_desktop.open(QUrl::fromLocalFile(m_directory));
}

void LogOpener::openNamed(QStringView name) {
    const int code = name.isEmpty() ? kNoFileNamed : openFile(name);
    if (code == 0) {
        return;
    }
    const QString question = texts::kErrorBefore + QString::number(code) + texts::kErrorAfter +
                             failureText(code) + u"\r\n" + texts::kOpenFolder;
    if (m_question.ask(texts::kQuestionTitle.toString(), question)) {
        openFolder();
    }
}

int LogOpener::openFile(QStringView name) {
    // Joined by hand: QDir::filePath would take a name beginning with "/" as a path of its own.
    const QString path = QDir(m_directory).path() + u'/' + name + kLogSuffix;
    const QFileInfo file(path);
    if (!file.exists()) {
        return QFileInfo(file.path()).isDir() ? kFileNotFound : kPathNotFound;
    }
    // A name is typed freely and the folder may hold links, so only what really lies inside the
    // folder is handed out, and only a plain file: a handler given a device or a pipe may hang.
    const QString real = file.canonicalFilePath();
    const QString folder = QFileInfo(m_directory).canonicalFilePath();
    if (folder.isEmpty() || !real.startsWith(folder + u'/') || !QFileInfo(real).isFile()) {
        return kFileNotFound;
    }
    return m_desktop.open(QUrl::fromLocalFile(real)) ? 0 : kUnclearCause;
}

}  // namespace voxen

#include "tests/support/VxsdServer.h"

#include "common/ProfileFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

extern char** environ;

namespace voxen::testing {

VxsdServer::VxsdServer(EventPump& pump, const QByteArray& ini) : m_pump(pump) {
    const QString path = m_dir.filePath(QStringLiteral("Vxs.ini"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(ini);
        file.close();
    }
    const ProfileFile settings(path);
    if (settings.readString(u"Settings", u"Announce", {}, 16).isEmpty()) {
        settings.writeString(u"Settings", u"Announce", u"0");
    }
    m_pump.add(this);
}

VxsdServer::~VxsdServer() {
    m_pump.remove(this);
    if (m_pid > 0 && isRunning()) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    if (m_stdout >= 0) {
        ::close(m_stdout);
    }
}

bool VxsdServer::start(int limitMs) {
    int pipeFds[2];
    if (!m_dir.isValid() || ::pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    const std::string home = "VOXEN_HOME=" + QDir::toNativeSeparators(m_dir.path()).toStdString();
    const std::string errorPath = m_dir.filePath(QStringLiteral("stderr.txt")).toStdString();
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::string(*e).rfind("VOXEN_HOME=", 0) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(const_cast<char*>(home.c_str()));
    env.push_back(nullptr);
    std::string program = VXSD_PATH;
    char* argv[] = {program.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int spawned = ::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    m_stdout = pipeFds[0];
    if (spawned != 0) {
        m_pid = -1;
        return false;
    }
    ::fcntl(m_stdout, F_SETFL, O_NONBLOCK);
    m_pump.runUntil([this] { return !m_firstLine.isEmpty() || m_stdout < 0; }, limitMs);
    static const QRegularExpression title(QStringLiteral("^Voxen - Server [0-9.]+:(\\d+)$"));
    const QRegularExpressionMatch match = title.match(m_firstLine);
    m_port = match.hasMatch() ? static_cast<quint16>(match.captured(1).toUInt()) : 0;
    return m_port != 0;
}

bool VxsdServer::isRunning() {
    if (m_pid <= 0 || !m_exit.isEmpty()) {
        return false;
    }
    int status = 0;
    if (::waitpid(m_pid, &status, WNOHANG) != m_pid) {
        return true;
    }
    m_exit = WIFSIGNALED(status) ? QStringLiteral("killed by signal %1").arg(WTERMSIG(status))
                                 : QStringLiteral("exit status %1").arg(WEXITSTATUS(status));
    m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

void VxsdServer::terminate() {
    if (isRunning()) {
        ::kill(m_pid, SIGTERM);
    }
}

int VxsdServer::waitForExit(int limitMs) {
    // Reading on keeps a server that logs while it stops from blocking on a full pipe.
    m_pump.runUntil([this] { return !isRunning(); }, limitMs);
    readOutput();
    return isRunning() ? -1 : m_exitStatus;
}

QByteArray VxsdServer::standardError() const {
    QFile file(m_dir.filePath(QStringLiteral("stderr.txt")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString VxsdServer::output() const {
    return (QStringList{m_firstLine} + m_lines).join(u'\n');
}

int VxsdServer::countLines(const QString& text) const {
    int count = 0;
    for (const QString& line : m_lines) {
        count += line.contains(text) ? 1 : 0;
    }
    return count;
}

bool VxsdServer::waitForLines(const QString& text, int count, int limitMs) {
    return m_pump.runUntil([&] { return countLines(text) >= count; }, limitMs);
}

short VxsdServer::pollEvents() const {
    return m_stdout >= 0 ? POLLIN : 0;
}

void VxsdServer::onPollReady(short) {
    readOutput();
}

void VxsdServer::readOutput() {
    char buffer[16 * 1024];
    while (m_stdout >= 0) {
        const ssize_t got = ::read(m_stdout, buffer, sizeof buffer);
        if (got < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (got <= 0) {
            ::close(m_stdout);
            m_stdout = -1;
            return;
        }
        m_partialLine.append(buffer, got);
        qsizetype newline;
        while ((newline = m_partialLine.indexOf('\n')) >= 0) {
            const QString line = QString::fromUtf8(m_partialLine.first(newline));
            m_partialLine.remove(0, newline + 1);
            if (m_firstLine.isEmpty()) {
                m_firstLine = line;
            } else {
                m_lines.append(line);
            }
        }
    }
}

qint64 VxsdServer::residentKiB() const {
    QFile status(QStringLiteral("/proc/%1/status").arg(m_pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

int VxsdServer::openDescriptors() const {
    const std::string path = "/proc/" + std::to_string(m_pid) + "/fd";
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return -1;
    }
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    ::closedir(dir);
    return count;
}

}  // namespace voxen::testing

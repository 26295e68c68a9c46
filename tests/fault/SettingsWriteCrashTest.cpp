#include "tests/fault/FaultSuite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace voxen::fault {
namespace {

constexpr int kKills = 200;
// Up to this long after the writer says it is ready; a write of the file takes well under it.
constexpr int kMaxKillDelayUs = 4000;

// The settings plus a long section of notes, so that a write is not over in one instant.
QByteArray settingsVersion(const QByteArray& port) {
    QByteArray text = "[Settings]\r\nPort=" + port +
                      "\r\nConnection=1200\r\nObserve=3\r\nClientMax=10\r\nstrMax=150\r\n"
                      "[Notes]\r\n";
    for (int i = 0; i < 2000; ++i) {
        text += "Note" + QByteArray::number(i) + "=" + QByteArray(24, char('a' + i % 26)) + "\r\n";
    }
    return text;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The writer child with its standard output on a pipe.
class Writer {
public:
    Writer(const QString& path, const char* first, const char* second, int writes) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        std::string program = PROFILE_WRITER_PATH;
        std::string file = path.toStdString();
        std::string a = first;
        std::string b = second;
        std::string count = std::to_string(writes);
        char* argv[] = {program.data(), file.data(), a.data(), b.data(), count.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        if (::posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        m_stdout = fds[0];
    }
    ~Writer() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        ::close(m_stdout);
    }

    bool waitReady(int limitMs) {
        pollfd p{m_stdout, POLLIN, 0};
        char buffer[8];
        return m_pid > 0 && ::poll(&p, 1, limitMs) == 1 && ::read(m_stdout, buffer, 6) == 6;
    }
    void kill() { ::kill(m_pid, SIGKILL); }
    // The wait status.
    int wait() {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
};

TEST(SettingsWriteCrash, AKilledWriterLeavesTheOldOrTheNewCompleteFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("Vxs.ini"));
    const QByteArray oldVersion = settingsVersion("1103");
    const QByteArray newVersion = settingsVersion("2206");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(oldVersion), oldVersion.size());
    }
    // Both versions are what the writer itself produces from the other.
    {
        Writer once(path, "2206", "1103", 1);
        ASSERT_TRUE(once.waitReady(5000));
        const int status = once.wait();
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ASSERT_EQ(readAll(path), newVersion);
        Writer back(path, "1103", "2206", 1);
        ASSERT_TRUE(back.waitReady(5000));
        back.wait();
        ASSERT_EQ(readAll(path), oldVersion);
    }

    std::mt19937 random(1103);
    std::uniform_int_distribution<int> delayUs(0, kMaxKillDelayUs);
    int oldSeen = 0;
    int newSeen = 0;
    int flips = 0;
    QByteArray previous = oldVersion;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kKills; ++i) {
        Writer writer(path, "2206", "1103", 0);
        ASSERT_TRUE(writer.waitReady(5000)) << "kill " << i;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        writer.kill();
        const int status = writer.wait();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself: " << status;
        const QByteArray now = readAll(path);
        ASSERT_TRUE(now == oldVersion || now == newVersion)
            << "kill " << i << " left " << now.size() << " bytes: " << now.left(64).toStdString();
        (now == oldVersion ? oldSeen : newSeen) += 1;
        flips += now != previous ? 1 : 0;
        previous = now;
    }
    const double totalMs = millisecondsSince(start);
    // Both versions turning up shows the kills landed inside the write loop.
    EXPECT_GT(oldSeen, 0);
    EXPECT_GT(newSeen, 0);
    // A write cut short leaves its temporary file behind; the settings file is never touched.
    QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    beside.removeOne(QStringLiteral("Vxs.ini"));
    const auto leftovers = static_cast<double>(beside.size());
    std::printf("[ note     ] beside Vxs.ini: %s\n", qPrintable(beside.join(u' ')));

    reportFigure("old_version_seen", oldSeen);
    reportFigure("new_version_seen", newSeen);
    reportFigure("changes_between_kills", flips);
    reportFigure("files_left_beside", leftovers);
    reportFigure("total_ms", totalMs);
}

}  // namespace
}  // namespace voxen::fault

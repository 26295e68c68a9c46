#include "common/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

namespace voxen {
namespace {

const QString kLockName = QStringLiteral("Vxs.lock");
constexpr char kHolderVariable[] = "VOXEN_TEST_LOCK_HOLDER_DIR";
constexpr int kWaitMs = 20000;

// Run as a child of the test below: takes the lock, says so, and holds it until killed or
// until the parent goes away and closes our stdin.
[[noreturn]] void holdLock(const QString& directory) {
    SingleInstance instance(directory, kLockName);
    const bool locked = instance.acquire();
    std::fputs(locked ? "locked\n" : "busy\n", stdout);
    std::fflush(stdout);
    if (locked) {
        while (std::fgetc(stdin) != EOF) {
        }
    }
    std::_Exit(locked ? 0 : 1);
}

// Decided before main so that the child never starts GoogleTest.
[[maybe_unused]] const bool kIsLockHolder = [] {
    if (qEnvironmentVariableIsSet(kHolderVariable)) {
        holdLock(qEnvironmentVariable(kHolderVariable));
    }
    return false;
}();

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QTemporaryDir m_dir;
};

TEST_F(SingleInstanceTest, SecondInstanceInTheSameProcessFailsUntilTheFirstIsGone) {
    auto first = std::make_unique<SingleInstance>(m_dir.path(), kLockName);
    ASSERT_TRUE(first->acquire());
    EXPECT_TRUE(QFile::exists(m_dir.filePath(kLockName)));
    EXPECT_TRUE(first->acquire()) << "acquiring again keeps the lock";

    SingleInstance second(m_dir.path(), kLockName);
    EXPECT_FALSE(second.acquire());
    SingleInstance otherName(m_dir.path(), QStringLiteral("Vxc.lock"));
    EXPECT_TRUE(otherName.acquire());

    first.reset();
    EXPECT_TRUE(second.acquire());
}

// Reporting another instance there would be false; the program runs without the lock.
TEST_F(SingleInstanceTest, AMissingDirectoryIsNotAnotherInstance) {
    SingleInstance instance(m_dir.filePath(QStringLiteral("missing")), kLockName);
    EXPECT_TRUE(instance.acquire());
    SingleInstance second(m_dir.filePath(QStringLiteral("missing")), kLockName);
    EXPECT_TRUE(second.acquire());
}

TEST_F(SingleInstanceTest, LiveProcessHoldsTheLockAndACrashedOneLosesIt) {
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHolderVariable), m_dir.path());
    holder.setProcessEnvironment(environment);
    holder.start(QCoreApplication::applicationFilePath(), {});
    ASSERT_TRUE(holder.waitForStarted(kWaitMs));
    while (!holder.canReadLine()) {
        ASSERT_TRUE(holder.waitForReadyRead(kWaitMs)) << "the holder never reported";
    }
    ASSERT_EQ(holder.readLine(), QByteArray("locked\n"));

    // However long the holder has been running, its lock is not taken away.
    QFile lockFile(m_dir.filePath(kLockName));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(lockFile.setFileTime(QDateTime::currentDateTime().addDays(-1),
                                     QFileDevice::FileModificationTime));
    lockFile.close();

    SingleInstance instance(m_dir.path(), kLockName);
    EXPECT_FALSE(instance.acquire());

    holder.kill();  // SIGKILL: the lock file stays behind with a dead process id
    ASSERT_TRUE(holder.waitForFinished(kWaitMs));
    ASSERT_TRUE(QFile::exists(m_dir.filePath(kLockName)));
    EXPECT_TRUE(instance.acquire());
}

}  // namespace
}  // namespace voxen

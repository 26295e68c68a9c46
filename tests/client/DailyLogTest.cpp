#include "client/log/DailyLog.h"
#include "platform/files/MemoryFileStore.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen {
namespace {

using testing::fileLines;

TEST(DailyLog, ANewDayBeginsANewFileAndAnOldFileIsAppendedTo) {
    QTemporaryDir directory;
    FakeClock clock(QDateTime(QDate(2000, 3, 7), QTime(23, 59)));
    const DailyLog log(clock, directory.path());
    log.append(u"23:59     Taro > late"_qs);
    clock.set(QDateTime(QDate(2000, 3, 8), QTime(0, 0)));
    log.append(u"00:00     Taro > early"_qs);
    clock.set(QDateTime(QDate(2000, 3, 7), QTime(23, 59, 30)));
    log.append(u"23:59     Taro > again"_qs);
    EXPECT_EQ(fileLines(directory.filePath(u"2000.03.07.txt"_qs)),
              (QStringList{u"23:59     Taro > late"_qs, u"23:59     Taro > again"_qs}));
    EXPECT_EQ(fileLines(directory.filePath(u"2000.03.08.txt"_qs)),
              QStringList{u"00:00     Taro > early"_qs});
}

TEST(DailyLog, WritesCodePage932WithCrLf) {
    QTemporaryDir directory;
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
    const DailyLog log(clock, directory.path());
    log.append(u"あ"_qs);
    QFile file(log.currentPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\x82\xA0\r\n"));
}

TEST(DailyLog, AFolderThatCannotBeWrittenLosesTheLineSilently) {
    QTemporaryDir directory;
    const QString missing = directory.filePath(u"no/such/folder"_qs);
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
    const DailyLog log(clock, missing);
    log.append(u"lost"_qs);
    EXPECT_FALSE(QDir(missing).exists());
}

TEST(DailyLog, AppendsThroughTheStoreItIsGiven) {
    QTemporaryDir directory;
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
    MemoryFileStore files;
    const DailyLog log(clock, directory.path(), files);
    log.append(u"one"_qs);
    log.append(u"two"_qs);
    EXPECT_EQ(files.read(log.currentPath()).bytes, "one\r\ntwo\r\n");
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

}  // namespace
}  // namespace voxen

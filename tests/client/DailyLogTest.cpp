#include "client/log/DailyLog.h"
#include "platform/files/MemoryFileStore.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace voxen {
namespace {

using testing::fileLines;

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The memory store, counting the files it opened for appending.
class CountingStore final : public FileStore {
public:
    Contents read(const QString& path) const override { return m_files.read(path); }
    std::optional<Stamp> stamp(const QString& path) const override { return m_files.stamp(path); }
    bool replace(const QString& path, QByteArrayView bytes) override {
        return m_files.replace(path, bytes);
    }
    std::unique_ptr<AppendFile> openAppend(const QString& path) override {
        ++opened;
        return m_files.openAppend(path);
    }
    int opened = 0;

private:
    MemoryFileStore m_files;
};

TEST(DailyLog, ANewDayBeginsANewFileAndAnOldFileIsAppendedTo) {
    QTemporaryDir directory;
    FakeClock clock(QDateTime(QDate(2000, 3, 7), QTime(23, 59)));
    DailyLog log(clock, directory.path());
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
    DailyLog log(clock, directory.path());
    log.append(u"あ"_qs);
    QFile file(log.currentPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\x82\xA0\r\n"));
}

TEST(DailyLog, AFolderThatCannotBeWrittenLosesTheLineSilently) {
    QTemporaryDir directory;
    const QString missing = directory.filePath(u"no/such/folder"_qs);
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
    DailyLog log(clock, missing);
    log.append(u"lost"_qs);
    EXPECT_FALSE(QDir(missing).exists());
}

TEST(DailyLog, AppendsThroughTheStoreItIsGiven) {
    QTemporaryDir directory;
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
    MemoryFileStore files;
    DailyLog log(clock, directory.path(), files);
    log.append(u"one"_qs);
    log.append(u"two"_qs);
    EXPECT_EQ(files.read(log.currentPath()).bytes, "one\r\ntwo\r\n");
    EXPECT_TRUE(QDir(directory.path()).isEmpty());
}

TEST(DailyLog, EachLineIsInTheFileAsSoonAsItIsAppended) {
    QTemporaryDir directory;
    const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
    DailyLog log(clock, directory.path());
    log.append(u"09:00     Taro > one"_qs);
    EXPECT_EQ(fileBytes(log.currentPath()), "09:00     Taro > one\r\n");
    const QString lines[] = {u"09:00     Taro > two"_qs, u"09:00     Taro > three"_qs};
    log.append(lines);
    EXPECT_EQ(fileBytes(log.currentPath()),
              "09:00     Taro > one\r\n09:00     Taro > two\r\n09:00     Taro > three\r\n");
}

TEST(DailyLog, OpensTheDaysFileOnceForAllItsLines) {
    const QString directory = u"/logs"_qs;
    FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(23, 58)));
    CountingStore files;
    DailyLog log(clock, directory, files);
    for (const QString& line : {u"a"_qs, u"b"_qs, u"c"_qs}) {
        log.append(line);
        clock.advanceMinutes(1);  // 23:59, then midnight
    }
    EXPECT_EQ(files.opened, 2);
    EXPECT_EQ(files.read(directory + u"/2026.12.24.txt"_qs).bytes, "a\r\nb\r\n");
    EXPECT_EQ(files.read(directory + u"/2026.12.25.txt"_qs).bytes, "c\r\n");
}

TEST(DailyLog, AFileThatWentAwayIsBegunAgainAtItsPath) {
    const struct {
        const char* name;
        std::function<bool(const QString& path)> takeAway;
        QByteArray keptElsewhere;
    } cases[] = {
        {"deleted", [](const QString& path) { return QFile::remove(path); }, "(missing)"},
        {"moved away", [](const QString& path) { return QFile::rename(path, path + u".old"_qs); },
         "before\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir directory;
        const FakeClock clock(QDateTime(QDate(2026, 12, 24), QTime(9, 0)));
        DailyLog log(clock, directory.path());
        log.append(u"before"_qs);
        ASSERT_TRUE(c.takeAway(log.currentPath()));
        log.append(u"after"_qs);
        EXPECT_EQ(fileBytes(log.currentPath()), "after\r\n");
        EXPECT_EQ(fileBytes(log.currentPath() + u".old"_qs), c.keptElsewhere);
    }
}

}  // namespace
}  // namespace voxen

// What the settings files and the daily log rely on from a file store, checked against the disk
// and the memory store alike, so that fuzzers running on the memory store test what the programs
// do on the disk.
#include "platform/files/FileStore.h"
#include "platform/files/MemoryFileStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace voxen {
namespace {

using Presence = FileStore::Presence;
using Stamp = FileStore::Stamp;

struct StoreMaker {
    const char* name;
    std::function<FileStore&(std::unique_ptr<FileStore>& owned)> make;
};

class FileStoreContract : public ::testing::TestWithParam<StoreMaker> {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    FileStore& store() { return GetParam().make(m_owned); }
    QString path(const QString& name = u"vxc.ini"_qs) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<FileStore> m_owned;
};

TEST_P(FileStoreContract, AMissingFileReadsAsMissingAndEmpty) {
    const FileStore::Contents contents = store().read(path());
    EXPECT_EQ(contents.presence, Presence::Missing);
    EXPECT_TRUE(contents.bytes.isEmpty());
}

TEST_P(FileStoreContract, ReplaceCreatesTheFileAndThenReplacesAllOfIt) {
    FileStore& files = store();
    ASSERT_TRUE(files.replace(path(), "[Settings]\r\nPort=1103\r\n"));
    EXPECT_EQ(files.read(path()).presence, Presence::Read);
    EXPECT_EQ(files.read(path()).bytes, "[Settings]\r\nPort=1103\r\n");
    ASSERT_TRUE(files.replace(path(), "x"));
    EXPECT_EQ(files.read(path()).bytes, "x");
    ASSERT_TRUE(files.replace(path(), ""));
    EXPECT_EQ(files.read(path()).presence, Presence::Read);
    EXPECT_TRUE(files.read(path()).bytes.isEmpty());
}

TEST_P(FileStoreContract, AppendCreatesTheFileAndAddsToItsEnd) {
    FileStore& files = store();
    ASSERT_TRUE(files.append(path(u"2026.12.24.txt"_qs), "one\r\n"));
    ASSERT_TRUE(files.append(path(u"2026.12.24.txt"_qs), "two\r\n"));
    ASSERT_TRUE(files.append(path(u"2026.12.25.txt"_qs), "three\r\n"));
    EXPECT_EQ(files.read(path(u"2026.12.24.txt"_qs)).bytes, "one\r\ntwo\r\n");
    EXPECT_EQ(files.read(path(u"2026.12.25.txt"_qs)).bytes, "three\r\n");
}

TEST_P(FileStoreContract, AnAppendFileIsCreatedAndHoldsEachWriteAtOnce) {
    FileStore& files = store();
    const std::unique_ptr<AppendFile> file = files.openAppend(path(u"2026.12.24.txt"_qs));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(files.read(path(u"2026.12.24.txt"_qs)).presence, Presence::Read);
    ASSERT_TRUE(file->append("one\r\n"));
    EXPECT_EQ(files.read(path(u"2026.12.24.txt"_qs)).bytes, "one\r\n");
    ASSERT_TRUE(files.append(path(u"2026.12.24.txt"_qs), "two\r\n"));
    ASSERT_TRUE(file->append("three\r\n"));
    EXPECT_EQ(files.read(path(u"2026.12.24.txt"_qs)).bytes, "one\r\ntwo\r\nthree\r\n");
    EXPECT_TRUE(file->atPath());
}

// The stamps of the paths once the store vouches for all of them, which on the disk takes until
// their last change has settled; none where it never did within some seconds.
std::vector<std::optional<Stamp>> settledStamps(const FileStore& store,
                                                const std::vector<QString>& paths) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    for (;;) {
        std::vector<std::optional<Stamp>> stamps;
        for (const QString& path : paths) {
            stamps.push_back(store.stamp(path));
        }
        if (std::ranges::all_of(stamps, [](const auto& s) { return s.has_value(); }) ||
            std::chrono::steady_clock::now() > deadline) {
            return stamps;
        }
        std::this_thread::sleep_for(50ms);
    }
}

TEST_P(FileStoreContract, AStampStaysWhileTheFileDoesAndMovesWithEveryChange) {
    const std::vector<QString> paths{path(u"replaced"_qs), path(u"appended"_qs),
                                     path(u"created"_qs)};
    ASSERT_TRUE(store().replace(paths[0], "first"));
    ASSERT_TRUE(store().replace(paths[1], "first"));
    const std::vector<std::optional<Stamp>> before = settledStamps(store(), paths);
    ASSERT_TRUE(before[0] && before[1] && before[2]);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(store().stamp(paths[i]), before[i]) << "unchanged " << paths[i].toStdString();
    }

    ASSERT_TRUE(store().replace(paths[0], "other"));  // as long as before
    ASSERT_TRUE(store().append(paths[1], "!"));
    ASSERT_TRUE(store().replace(paths[2], "new"));
    const std::vector<std::optional<Stamp>> after = settledStamps(store(), paths);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        ASSERT_TRUE(after[i]) << paths[i].toStdString();
        EXPECT_NE(after[i], before[i]) << paths[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, FileStoreContract,
    ::testing::Values(
        StoreMaker{"Disk", [](std::unique_ptr<FileStore>&) -> FileStore& { return diskFiles(); }},
        StoreMaker{"Memory",
                   [](std::unique_ptr<FileStore>& owned) -> FileStore& {
                       if (!owned) {
                           owned = std::make_unique<MemoryFileStore>();
                       }
                       return *owned;
                   }}),
    [](const ::testing::TestParamInfo<StoreMaker>& param) {
        return std::string(param.param.name);
    });

TEST(DiskFileStore, AFolderAtThePathIsUnreadableAndIsNeitherReplacedNorAppendedTo) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(u"vxc.ini"_qs));
    const QString path = dir.filePath(u"vxc.ini"_qs);
    EXPECT_EQ(diskFiles().read(path).presence, Presence::Unreadable);
    EXPECT_FALSE(diskFiles().replace(path, "x"));
    EXPECT_FALSE(diskFiles().append(path, "x"));
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(DiskFileStore, AnAppendFileIsNoLongerAtItsPathOnceDeletedOrMovedAway) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"2026.12.24.txt"_qs);
    const std::unique_ptr<AppendFile> deleted = diskFiles().openAppend(path);
    ASSERT_NE(deleted, nullptr);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(deleted->atPath());
    const std::unique_ptr<AppendFile> moved = diskFiles().openAppend(path);
    ASSERT_NE(moved, nullptr);
    EXPECT_TRUE(moved->atPath());
    ASSERT_TRUE(QFile::rename(path, path + u".old"_qs));
    ASSERT_TRUE(diskFiles().replace(path, "new"));  // another file at the same path
    EXPECT_FALSE(moved->atPath());
}

// A change and another in the same tick of the file system's clock leave the same times, so the
// disk vouches for no file changed just now, written in place as an editor does or replaced; once
// settled, a file written in place to the same length has a stamp of its own by its times alone.
TEST(DiskFileStore, GivesNoStampForAFileChangedJustNowAndANewOneOnceSettled) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"vxc.ini"_qs);
    ASSERT_TRUE(diskFiles().replace(path, "flash=1"));
    const std::optional<Stamp> before = settledStamps(diskFiles(), {path})[0];
    ASSERT_TRUE(before);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_EQ(file.write("flash=0"), 7);
    file.close();
    EXPECT_FALSE(diskFiles().stamp(path));
    const std::optional<Stamp> after = settledStamps(diskFiles(), {path})[0];
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    ASSERT_TRUE(diskFiles().replace(path, "flash=1"));
    EXPECT_FALSE(diskFiles().stamp(path));
}

TEST(MemoryFileStore, KeepsItsFilesOffTheDisk) {
    QTemporaryDir dir;
    MemoryFileStore files;
    ASSERT_TRUE(files.replace(dir.filePath(u"vxc.ini"_qs), "x"));
    ASSERT_TRUE(files.append(dir.filePath(u"2026.12.24.txt"_qs), "y"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace voxen

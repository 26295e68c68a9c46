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

#include <functional>
#include <memory>

namespace voxen {
namespace {

using Presence = FileStore::Presence;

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

TEST(MemoryFileStore, KeepsItsFilesOffTheDisk) {
    QTemporaryDir dir;
    MemoryFileStore files;
    ASSERT_TRUE(files.replace(dir.filePath(u"vxc.ini"_qs), "x"));
    ASSERT_TRUE(files.append(dir.filePath(u"2026.12.24.txt"_qs), "y"));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

}  // namespace
}  // namespace voxen

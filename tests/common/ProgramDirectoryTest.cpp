#include "common/ProgramDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>
#include <cstdlib>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/Printers.h"

namespace voxen {
namespace {

constexpr uid_t kNobody = 65534;

// Sets or unsets an environment variable for one case and puts the caller's value back
// afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<QByteArray>& value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) {
            m_saved = qgetenv(name);
        }
        apply(value);
    }
    ~ScopedVariable() { apply(m_saved); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void apply(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(m_name, *value);
        } else {
            qunsetenv(m_name);
        }
    }

    const char* m_name;
    std::optional<QByteArray> m_saved;
};

TEST(ProgramDirectory, ChoosesTheHomeVariableThenTheWritableProgramFolderThenTheDataHome) {
    const struct {
        const char* label;
        ProgramDirectoryFacts facts;
        QString directory;
    } cases[] = {
        {"home wins over a writable program folder",
         {u"/srv/voxen"_qs, u"/opt/vx/bin"_qs, true, false, u"/home/u/.local/share"_qs},
         u"/srv/voxen"_qs},
        {"home wins over an installed program",
         {u"data"_qs, u"/usr/bin"_qs, true, true, u"/home/u/.local/share"_qs},
         u"data"_qs},
        {"writable program folder, as a build tree",
         {{}, u"/work/build/bin"_qs, true, false, u"/home/u/.local/share"_qs},
         u"/work/build/bin"_qs},
        {"read-only program folder",
         {{}, u"/opt/vx/bin"_qs, false, false, u"/home/u/.local/share"_qs},
         u"/home/u/.local/share/voxen"_qs},
        {"the install folder, writable only because the user is root",
         {{}, u"/usr/bin"_qs, true, true, u"/root/.local/share"_qs},
         u"/root/.local/share/voxen"_qs},
        {"no data home to fall back on", {{}, u"/usr/bin"_qs, false, true, {}}, u"/usr/bin"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(chooseProgramDirectory(c.facts), c.directory);
    }
}

// A program folder and a data home in a scratch directory, with the variables pointing there.
class ProgramDirectoryOnDisk : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(u"usr/bin"_qs));
    }

    QString path(const QString& relative) const { return m_root.filePath(relative); }
    QString dataFolder() const { return path(u"data/voxen"_qs); }

    QTemporaryDir m_root;
    ScopedVariable m_dataHome{"XDG_DATA_HOME", m_root.filePath(u"data"_qs).toUtf8()};
    ScopedVariable m_home{"VOXEN_HOME", std::nullopt};
};

TEST_F(ProgramDirectoryOnDisk, AWritableProgramFolderKeepsTheFilesAndCreatesNoDataFolder) {
    const QString bin = path(u"usr/bin"_qs);
    EXPECT_EQ(programDirectoryFor(bin, u"/nonexistent/bin"_qs), bin);
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST_F(ProgramDirectoryOnDisk, TheInstallFolderUsesTheDataFolderCreatedOnFirstUse) {
    ASSERT_TRUE(QFile::link(path(u"usr/bin"_qs), path(u"bin"_qs)));
    // The install folder reached through a link is still the install folder.
    EXPECT_EQ(programDirectoryFor(path(u"bin"_qs), path(u"usr/bin"_qs)), dataFolder());
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    // The second use finds the folder the first one made.
    EXPECT_EQ(programDirectoryFor(path(u"bin"_qs), path(u"usr/bin"_qs)), dataFolder());
}

TEST_F(ProgramDirectoryOnDisk, AReadOnlyProgramFolderUsesTheDataFolder) {
    const QString bin = path(u"usr/bin"_qs);
    ASSERT_TRUE(QFile::setPermissions(
        bin, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
    // Root may write any folder, so the choice is made by an unprivileged child then.
    ASSERT_TRUE(QFile::setPermissions(m_root.path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::WriteOther | QFile::ExeOther));
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
                std::_Exit(2);
            }
            const bool chosen = programDirectoryFor(bin, u"/nonexistent/bin"_qs) == dataFolder();
            std::_Exit(chosen && QFileInfo(dataFolder()).isDir() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    QFile::setPermissions(bin, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(ProgramDirectoryOnDisk, TheHomeVariableIsUsedAsGivenAndCreatesNothing) {
    const struct {
        const char* label;
        QByteArray home;
        QString directory;
        QString file;
    } cases[] = {
        {"set", "/srv/voxen", u"/srv/voxen"_qs, u"/srv/voxen/Vxs.ini"_qs},
        {"trailing slash", "/srv/voxen/", u"/srv/voxen/"_qs, u"/srv/voxen/Vxs.ini"_qs},
        {"relative", "data", u"data"_qs, u"data/Vxs.ini"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const ScopedVariable home("VOXEN_HOME", c.home);
        EXPECT_EQ(programDirectoryFor(path(u"usr/bin"_qs), path(u"usr/bin"_qs)), c.directory);
        EXPECT_EQ(programFile(u"Vxs.ini"_qs), c.file);
    }
    EXPECT_FALSE(QFileInfo::exists(dataFolder()));
}

TEST_F(ProgramDirectoryOnDisk, AnEmptyHomeVariableCountsAsUnset) {
    const ScopedVariable home("VOXEN_HOME", QByteArray(""));
    const QString bin = path(u"usr/bin"_qs);
    EXPECT_EQ(programDirectoryFor(bin, u"/nonexistent/bin"_qs), bin);
}

}  // namespace
}  // namespace voxen

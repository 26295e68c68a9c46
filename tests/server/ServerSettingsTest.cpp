#include "common/ProfileFile.h"
#include "server/settings/ServerSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen {
using namespace Qt::StringLiterals;
namespace {

class ServerSettingsTest : public ::testing::Test {
protected:
    ServerSettings load(const QByteArray* contents) {
        const QString path = dir.filePath(u"Vxs.ini"_s);
        if (contents != nullptr) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*contents);
        }
        return loadServerSettings(ProfileFile(path), {1234, 5678});
    }

    QTemporaryDir dir;
};

TEST_F(ServerSettingsTest, MissingFileGivesDefaultsAndCreatesNothing) {
    const ServerSettings s = load(nullptr);
    EXPECT_EQ(s.mainTopLeft, QPoint(1234, 5678));
    EXPECT_EQ(s.port, 1103);
    EXPECT_EQ(s.connection, 1200);
    EXPECT_EQ(s.observe, 3);
    EXPECT_EQ(s.clientMax, 10);
    EXPECT_EQ(s.strMax, 150);
    EXPECT_TRUE(s.observeFlag);
    EXPECT_FALSE(s.errorLog);
    EXPECT_TRUE(s.announce);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Vxs.ini"_s)));
}

// The switch without a box reads as the check boxes' keys do.
TEST_F(ServerSettingsTest, AnnounceIsOnUnlessItsKeyReadsAsZero) {
    const struct {
        QByteArray line;
        bool announce;
    } cases[] = {
        {"", true},
        {"Announce=1\r\n", true},
        {"Announce=0\r\n", false},
        {"announce=00\r\n", false},
        {"Announce=2\r\n", true},
        {"Announce=\r\n", true},
        {"Announce=off\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        const QByteArray file = "[Settings]\r\nPort=2222\r\n" + c.line;
        EXPECT_EQ(load(&file).announce, c.announce);
    }
}

TEST_F(ServerSettingsTest, StoredValuesFollowTheIntegerRules) {
    const QByteArray file =
        "[Settings]\r\nMainLeft=300\r\nMainTop=-45\r\nPort=abc\r\nConnection=0600abc\r\n"
        "Observe=\r\nClientMax=99999999999999\r\nstrMax=  200  \r\nchkObserve=0\r\n"
        "chkErrorLog=2\r\n";
    const ServerSettings s = load(&file);
    EXPECT_EQ(s.mainTopLeft, QPoint(300, -45));
    EXPECT_EQ(s.port, 0);
    EXPECT_EQ(s.connection, 600);
    EXPECT_EQ(s.observe, 3);  // empty value: the default
    EXPECT_EQ(s.clientMax, 2147483647);
    EXPECT_EQ(s.strMax, 200);
    EXPECT_FALSE(s.observeFlag);
    EXPECT_TRUE(s.errorLog);
}

TEST_F(ServerSettingsTest, OtherSectionsAndGarbageAreIgnored) {
    const QByteArray file =
        "garbage line\r\n[Other]\r\nPort=1\r\n[settings]\r\n=x\r\nport = 2222\r\n\x82\xa0\r\n";
    const ServerSettings s = load(&file);
    EXPECT_EQ(s.port, 2222);
    EXPECT_EQ(s.clientMax, 10);
}

// As an editor that saves UTF-8 leaves the file: the mark hides neither the section nor, at the
// shutdown's save, the keys already there.
TEST_F(ServerSettingsTest, AFileSavedWithAByteOrderMarkIsReadAndSavedInPlace) {
    const QByteArray file = "\xEF\xBB\xBF[Settings]\r\nPort=2222\r\nClientMax=5\r\n";
    const ServerSettings s = load(&file);
    EXPECT_EQ(s.port, 2222);
    EXPECT_EQ(s.clientMax, 5);

    const ProfileFile profile(dir.filePath(u"Vxs.ini"_s));
    saveServerSettings(profile, std::nullopt, settingsTexts(s), s.observeFlag, s.errorLog);
    QFile saved(profile.path());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(),
              "\xEF\xBB\xBF[Settings]\r\nPort=2222\r\nClientMax=5\r\nConnection=1200\r\n"
              "Observe=3\r\nstrMax=150\r\nchkObserve=1\r\nchkErrorLog=0\r\n");
}

}  // namespace
}  // namespace voxen

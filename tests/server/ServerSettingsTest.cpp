#include "common/ProfileFile.h"
#include "server/settings/ServerHints.h"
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
    EXPECT_FALSE(QFile::exists(dir.filePath(u"Vxs.ini"_s)));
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

TEST(ServerHints, ElementsShowTheirHintInTheTitle) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"lblIP", u"現在のIPアドレス この値はクライアントに通知する必要があります"},
        {u"txtIP", u"現在のIPアドレス この値はクライアントに通知する必要があります"},
        {u"txtPort", u"使用するPort この値はクライアントに通知する必要があります"},
        {u"lblClientMax", u"クライアントの最大接続数 2～20以内で設定"},
        {u"txtstrMax", u"最大発言文字数 150～500以内で設定 \"文字数\"であることに注意"},
        {u"Label1", u"クライアント情報を受信するまでの待機時間を設定"},
        {u"txtObserve", u"不正アクセス監視間隔 チェックをはずすと監視しない"},
        {u"chkErrorLog", u"接続エラーのログをファイルに書き出したい場合はチェック"},
        {u"cmdStart", u"サーバ開始!"},
        {u"lstEntry", u"ダブルクリックで強制切断 Shift+Clickでクライアントの状態確認"},
        {u"txtUser", u"クライアントの状態を表示"},
        {u"txtError", u"接続エラーを表示"},
        {u"framSetting", u""},
    };
    for (const auto& [name, hint] : cases) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        EXPECT_EQ(serverHintFor(name).toString(), QString::fromUtf16(hint));
    }
    EXPECT_EQ(titleWithHint(u"サーバ開始!"), u"Voxen - Server (サーバ開始!)"_s);
}

}  // namespace
}  // namespace voxen

// The connect line end to end over the fake endpoint: what is stored, shown, connected to and
// registered; the endpoint's errors, the disconnect and a settings file that cannot be written.
#include "client/ClientTexts.h"
#include "protocol/ServerMessageParsers.h"
#include "tests/client/ConnectionRig.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

namespace voxen {
namespace {

using testing::ConnectionRig;

const QByteArray kStoredIni =
    "[Settings]\r\nRemoteHost=\"10.0.0.1\"\r\nPort=2000\r\nHandleName=\"Stored\"\r\n";

struct CommandCase {
    const char* what;
    QByteArray iniBefore;  // empty: no file
    QString command;
    QStringList shown;
    QStringList iniAfter = {};  // empty: as before
    QString remoteHost = {};    // empty: no connection attempt
    qint64 remotePort = 0;
    QByteArray registration = {};  // after the endpoint reports the connection
};

QStringList connecting(const QString& host, const QString& port, const QString& name) {
    return {u"Host -> "_qs + host, u"Port -> "_qs + port, u"HN   -> "_qs + name,
            u"*** 接続しました 応答を待っています ***"_qs};
}

QStringList connectionError(const QString& host, const QString& port, const QString& name,
                            const QStringList& stored) {
    return {u"Host -> "_qs + host,
            u"Port -> "_qs + port,
            u"HN   -> "_qs + name,
            u"*** 接続エラー ***"_qs,
            u">  Host: "_qs + stored[0],
            u">  Port: "_qs + stored[1],
            u">  HandleName: "_qs + stored[2]};
}

QStringList storedLines(const char* host, const char* port, const char* name) {
    QStringList lines{u"[Settings]"_qs};
    if (host != nullptr) {
        lines.append(u"RemoteHost=\""_qs + QString::fromUtf8(host) + u'"');
    }
    if (port != nullptr) {
        lines.append(u"Port="_qs + QString::fromUtf8(port));
    }
    if (name != nullptr) {
        lines.append(u"HandleName=\""_qs + QString::fromUtf8(name) + u'"');
    }
    return lines;
}

TEST(ClientConnection, ConnectCommandStoresShowsConnectsAndRegisters) {
    const CommandCase cases[] = {
        {"all three",
         {},
         u"192.168.0.5:2000:Taro"_qs,
         connecting(u"192.168.0.5"_qs, u"2000"_qs, u"Taro"_qs),
         storedLines("192.168.0.5", "2000", "Taro"),
         u"192.168.0.5"_qs,
         2000,
         "com;127.0.0.9;Taro"},
        {"dotted address alone", kStoredIni, u"192.168.0.5"_qs,
         connecting(u"192.168.0.5"_qs, u"2000"_qs, u"Stored"_qs),
         storedLines("192.168.0.5", "2000", "Stored"), u"192.168.0.5"_qs, 2000,
         "com;127.0.0.9;Stored"},
        {"host name and port", kStoredIni, u"myhost:2001"_qs,
         connecting(u"myhost"_qs, u"2001"_qs, u"Stored"_qs),
         storedLines("myhost", "2001", "Stored"), u"myhost"_qs, 2001, "com;127.0.0.9;Stored"},
        {"colon alone", kStoredIni, u":"_qs, connecting(u"10.0.0.1"_qs, u"2000"_qs, u"Stored"_qs),
         storedLines("10.0.0.1", "2000", "Stored"), u"10.0.0.1"_qs, 2000, "com;127.0.0.9;Stored"},
        {"empty line", kStoredIni, u""_qs, connecting(u"10.0.0.1"_qs, u"2000"_qs, u"Stored"_qs),
         storedLines("10.0.0.1", "2000", "Stored"), u"10.0.0.1"_qs, 2000, "com;127.0.0.9;Stored"},
        {"name cut to 8 characters",
         {},
         u"host:2000:ABCDEFGHIJ"_qs,
         connecting(u"host"_qs, u"2000"_qs, u"ABCDEFGH"_qs),
         storedLines("host", "2000", "ABCDEFGH"),
         u"host"_qs,
         2000,
         "com;127.0.0.9;ABCDEFGH"},
        {"empty name part keeps the stored name", kStoredIni, u"host:2000:"_qs,
         connecting(u"host"_qs, u"2000"_qs, u"Stored"_qs), storedLines("host", "2000", "Stored"),
         u"host"_qs, 2000, "com;127.0.0.9;Stored"},
        {"empty name part, nothing stored",
         {},
         u"host:2000:"_qs,
         connecting(u"host"_qs, u"2000"_qs, u"[HandleName]"_qs),
         storedLines("host", "2000", nullptr),
         u"host"_qs,
         2000,
         "com;127.0.0.9;"},
        {"stored name cut at a character boundary",
         toShiftJis(u"[Settings]\r\nHandleName=\"あいうえおかきく\"\r\n"),
         u"host:2000:"_qs,
         connecting(u"host"_qs, u"2000"_qs, u"あいうえおかき"_qs),
         {u"[Settings]"_qs, u"HandleName=\"あいうえおかきく\""_qs, u"RemoteHost=\"host\""_qs,
          u"Port=2000"_qs},
         u"host"_qs,
         2000,
         toShiftJis(u"com;127.0.0.9;あいうえおかき")},
        {"port only, nothing stored",
         {},
         u":2000"_qs,
         connecting(u"未設定"_qs, u"2000"_qs, u"未設定"_qs),
         storedLines("未設定", "2000", "未設定"),
         u"未設定"_qs,
         2000,
         toShiftJis(u"com;127.0.0.9;未設定")},
        {"empty port, nothing stored",
         {},
         u"host:"_qs,
         connectionError(u"host"_qs, u"[Port]"_qs, u"未設定"_qs,
                         {u"host"_qs, u"未設定"_qs, u"未設定"_qs}),
         storedLines("host", nullptr, "未設定")},
        {"port that is no number", kStoredIni, u"host:abcd"_qs,
         connectionError(u"host"_qs, u"abcd"_qs, u"Stored"_qs,
                         {u"host"_qs, u"abcd"_qs, u"Stored"_qs}),
         storedLines("host", "abcd", "Stored")},
        {"port 0", kStoredIni, u"host:0"_qs,
         connectionError(u"host"_qs, u"0"_qs, u"Stored"_qs, {u"host"_qs, u"0"_qs, u"Stored"_qs}),
         storedLines("host", "0", "Stored")},
        {"port in exponent form", kStoredIni, u"host:1e3"_qs,
         connectionError(u"host"_qs, u"1e3"_qs, u"Stored"_qs,
                         {u"host"_qs, u"1e3"_qs, u"Stored"_qs}),
         storedLines("host", "1e3", "Stored")},
        {"stored port beyond 65535",
         "[Settings]\r\nPort=70000\r\n",
         u"host:"_qs,
         connectionError(u"host"_qs, u"70000"_qs, u"未設定"_qs,
                         {u"host"_qs, u"70000"_qs, u"未設定"_qs}),
         {u"[Settings]"_qs, u"Port=70000"_qs, u"RemoteHost=\"host\""_qs,
          u"HandleName=\"未設定\""_qs}},
        {"host name alone", kStoredIni, u"myhost"_qs, {u"*** Hostの設定が不正です ***"_qs}},
        {"five-character port",
         kStoredIni,
         u"host:20000"_qs,
         {u"*** Portは1～9999までで指定してください ***"_qs}},
        {"five double-byte characters",
         kStoredIni,
         u"host:2000:あいうえお"_qs,
         {u"*** Handle Nameは半角で8文字・全角で4文字以内で入力してください ***"_qs}},
        {"third colon", kStoredIni, u"a:1:b:c"_qs, {u"*** 書式が不正です ***"_qs}},
        {"line break", {}, u"host:2000\r\n"_qs, {u"*** 改行は指定できません ***"_qs}},
        {"lone LF", {}, u"host\n:2000"_qs, {u"*** 改行は指定できません ***"_qs}},
    };
    for (const CommandCase& c : cases) {
        ConnectionRig rig;
        if (!c.iniBefore.isEmpty()) {
            rig.writeIni(c.iniBefore);
        }
        const QStringList iniBefore = rig.iniLines();
        rig.markShown();
        rig.connection.runConnectCommand(c.command);
        EXPECT_EQ(rig.shown(), c.shown) << c.what;
        EXPECT_EQ(rig.iniLines(), c.iniAfter.isEmpty() ? iniBefore : c.iniAfter) << c.what;
        EXPECT_EQ(rig.endpoint().remoteHost(), c.remoteHost) << c.what;
        if (c.remoteHost.isEmpty()) {
            EXPECT_TRUE(rig.connection.isClosed()) << c.what;
            continue;
        }
        EXPECT_EQ(rig.endpoint().remotePort(), c.remotePort) << c.what;
        EXPECT_EQ(rig.endpoint().localPort(), 0) << c.what;
        EXPECT_FALSE(rig.connection.isClosed()) << c.what;
        rig.endpoint().completeConnect();
        EXPECT_EQ(rig.endpoint().sent(), QList<QByteArray>{c.registration}) << c.what;
    }
}

TEST(ClientConnection, ConnectingClearsTheRowsShowsTheListAndEmptiesBothBoxes) {
    for (const bool listHidden : {false, true}) {
        ConnectionRig rig;
        rig.writeIni(listHidden ? "[Settings]\r\nListVisible=1\r\n" : "");
        rig.connection.roster().place(wire::RosterEntry{1, "10.0.0.1", "old"});
        rig.surface.listVisible = listHidden;
        rig.surface.multiLine = true;
        rig.surface.setText(InputBox::OneLine, u"x"_qs);
        rig.surface.setText(InputBox::MultiLine, u"127.0.0.1:2000:Taro"_qs);
        rig.connection.runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        EXPECT_EQ(rig.surface.listVisible, !listHidden);
        EXPECT_TRUE(rig.connection.roster().rows().isEmpty());
        EXPECT_EQ(rig.titles, QStringList{client_texts::kTitle.toString()});
        EXPECT_EQ(rig.surface.text(InputBox::OneLine), u""_qs);
        EXPECT_EQ(rig.surface.text(InputBox::MultiLine), u""_qs);
        EXPECT_EQ(rig.surface.focused, u"multi"_qs);
    }
}

TEST(ClientConnection, AFailedConnectionHidesTheListAndCloses) {
    ConnectionRig rig;
    rig.surface.listVisible = true;
    rig.connection.runConnectCommand(u"127.0.0.1:abcd:Taro"_qs);
    EXPECT_FALSE(rig.surface.listVisible);
    EXPECT_TRUE(rig.connection.isClosed());
    EXPECT_TRUE(rig.titles.isEmpty());
}

// A refused line typed in the one-line box stays there; one handed over from the multi-line box
// goes back there whole, whatever the refusal, so the draft is never lost.
TEST(ClientConnection, ARefusedLineGoesBackIntoTheMultiLineBoxWhenItIsShown) {
    const QString refused[] = {u"host:2000\r\nx"_qs, u"myhost\r\n"_qs + QString(150, u'a'),
                               u"myhost"_qs, u"host:20000"_qs, u"a:1:b:c"_qs};
    for (const QString& text : refused) {
        for (const bool multiLine : {false, true}) {
            ConnectionRig rig;
            rig.surface.multiLine = multiLine;
            rig.surface.setText(InputBox::OneLine, text);
            rig.connection.runConnectCommand(text);
            EXPECT_EQ(rig.surface.text(InputBox::MultiLine), multiLine ? text : u""_qs) << text;
            EXPECT_EQ(rig.surface.text(InputBox::OneLine), multiLine ? u""_qs : text) << text;
            EXPECT_TRUE(rig.connection.isClosed());
            EXPECT_FALSE(QFile::exists(rig.iniPath()));
        }
    }
}

TEST(ClientConnection, AnEndpointErrorIsShownAndClosesButKeepsTheRows) {
    ConnectionRig rig;
    rig.writeIni(kStoredIni);
    rig.connectAs(u":"_qs);
    rig.surface.listVisible = true;
    rig.endpoint().receive("\r\ncom;1;10.0.0.1;Taro\r\n");
    rig.markShown();
    rig.endpoint().raiseError(10054);
    EXPECT_EQ(rig.shown(), (QStringList{u"*** Error(10054): 接続がリセットされました ***"_qs,
                                        u">  Host: 10.0.0.1"_qs, u">  Port: 2000"_qs,
                                        u">  HandleName: Stored"_qs}));
    EXPECT_TRUE(rig.connection.isClosed());
    EXPECT_FALSE(rig.surface.listVisible);
    EXPECT_EQ(rig.connection.roster().rows(), QStringList{u"1 Taro(10.0.0.1)"_qs});
}

TEST(ClientConnection, DisconnectClearsTheTargetTheRowsAndRestoresThePrompt) {
    ConnectionRig rig;
    rig.writeIni("[Settings]\r\npFixed=3\r\n");
    rig.connectAs();
    rig.surface.listVisible = true;
    rig.endpoint().receive("\r\ncom;1;10.0.0.1;Taro\r\n");
    rig.markShown();
    rig.titles.clear();
    rig.connection.disconnect();
    EXPECT_TRUE(rig.connection.isClosed());
    EXPECT_EQ(rig.settings.read(client_settings::kFixedTarget), 0);
    EXPECT_FALSE(rig.surface.listVisible);
    EXPECT_TRUE(rig.connection.roster().rows().isEmpty());
    EXPECT_EQ(rig.shown(), (QStringList{u"*** 切断しました ***"_qs, u">  Host: 127.0.0.1"_qs,
                                        u">  Port: 2000"_qs, u">  HandleName: Taro"_qs}));
    EXPECT_EQ(rig.titles, QStringList{client_texts::kConnectPromptTitle.toString()});
}

TEST(ClientConnection, ARefusedSendIsReported) {
    ConnectionRig rig;
    EXPECT_FALSE(rig.connection.send("mes;x"));
    rig.connectAs();
    EXPECT_TRUE(rig.connection.send("mes;x"));
    EXPECT_EQ(rig.endpoint().sent(), QList<QByteArray>{"mes;x"});
}

// Root writes into a read-only directory, so the file being a directory is the way that fails
// for everyone; the read-only directory runs where it can fail.
TEST(ClientConnection, UnstorableValuesAreToldOnceAndTheEnteredNameRegisters) {
    for (const bool readOnlyDirectory : {false, true}) {
        ConnectionRig rig;
        if (readOnlyDirectory) {
            QFile::setPermissions(rig.dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            if (access(QFile::encodeName(rig.dir.path()).constData(), W_OK) == 0) {
                QFile::setPermissions(rig.dir.path(), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
                continue;
            }
        } else {
            ASSERT_TRUE(QDir(rig.dir.path()).mkdir(u"vxc.ini"_qs));
        }
        rig.connection.runConnectCommand(u"127.0.0.1:2000:Taro"_qs);
        QStringList expected{u"*** 設定を保存できませんでした ***"_qs};
        expected += connecting(u"127.0.0.1"_qs, u"2000"_qs, u"Taro"_qs);
        EXPECT_EQ(rig.shown().mid(rig.shown().size() - expected.size()), expected)
            << readOnlyDirectory;
        rig.endpoint().completeConnect();
        EXPECT_EQ(rig.endpoint().sent(), QList<QByteArray>{"com;127.0.0.9;Taro"})
            << readOnlyDirectory;
        QFile::setPermissions(rig.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
    }
}

}  // namespace
}  // namespace voxen

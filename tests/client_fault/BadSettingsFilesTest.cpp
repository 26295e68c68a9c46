// "vxc.ini" and "color.ini" as no program wrote them: binary garbage, megabyte lines, no final
// line end, a UTF-8 byte order mark. Start-up completes, taking the defaults where a value is
// unusable and the values where they are readable.
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/QtRichTextView.h"
#include "tests/client_fault/FaultClient.h"
#include "tests/support/Printers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

QByteArray garbage(quint32 seed, qsizetype size) {
    QRandomGenerator random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) {
        b = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

const QByteArray kMegabyte(1 << 20, 'h');

struct BadFilesCase {
    const char* what;
    QByteArray settings;  // vxc.ini
    QByteArray colours;   // color.ini
    int scheme;
    BgrColour text;
    BgrColour background;
    QStringList nowSettings;
};

const QStringList kUnset{u">  Host: 未設定"_qs, u">  Port: 未設定"_qs, u">  HandleName: 未設定"_qs};

TEST(BadSettingsFiles, StartUpCompletesWithTheDefaultsWhereValuesAreUnusable) {
    const BadFilesCase cases[] = {
        {"binary garbage", garbage(1, 64 << 10), garbage(2, 64 << 10), 0, 0xFFFFFF, 0x000000,
         kUnset},
        {"garbage, then the keys",
         garbage(3, 4096) + "\r\n[Settings]\r\nPort=2000\r\n",
         garbage(4, 4096) + "\r\n[Color]\r\nColorNo=1\r\nC_BACK_1=FF0000\r\n",
         1,
         0xFFFFFF,
         0xFF0000,
         {u">  Host: 未設定"_qs, u">  Port: 2000"_qs, u">  HandleName: 未設定"_qs}},
        {"megabyte lines",
         "[Settings]\r\nRemoteHost=" + kMegabyte + "\r\n" + kMegabyte + "\r\nPort=2000\r\n" +
             kMegabyte + "=" + kMegabyte + "\r\nHandleName=\"Taro\"\r\n",
         "[Color]\r\nColorNo=1\r\nC_BACK_1=" + QByteArray(1 << 20, 'F') + "\r\n" + kMegabyte +
             "\r\nC_STRING_1=0000FF\r\n",
         1,
         0x0000FF,
         0x000000,
         {u">  Host: hhhhhhhhhhhhhhh"_qs, u">  Port: 2000"_qs, u">  HandleName: Taro"_qs}},
        {"no final line end",
         "[Settings]\r\nPort=2000\r\nHandleName=\"Taro\"",
         "[Color]\r\nColorNo=2\r\nC_BACK_2=FF0000",
         2,
         0xFFFFFF,
         0xFF0000,
         {u">  Host: 未設定"_qs, u">  Port: 2000"_qs, u">  HandleName: Taro"_qs}},
        {"NUL inside the values",
         QByteArray("[Settings]\r\nPort=20") + '\0' + "00\r\n",
         QByteArray("[Color]\r\nColorNo=3\r\nC_BACK_3=FF") + '\0' + "0000\r\n",
         3,
         0xFFFFFF,
         0xFF,
         {u">  Host: 未設定"_qs, u">  Port: 20"_qs, u">  HandleName: 未設定"_qs}},
        {"UTF-8 with a byte order mark",
         "\xEF\xBB\xBF[Settings]\r\nPort=2000\r\n",
         "\xEF\xBB\xBF[Color]\r\nColorNo=4\r\nC_BACK_4=FF0000\r\n",
         4,
         0xFFFFFF,
         0xFF0000,
         {u">  Host: 未設定"_qs, u">  Port: 2000"_qs, u">  HandleName: 未設定"_qs}},
    };
    for (const BadFilesCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        for (const auto& [name, bytes] :
             {std::pair{u"vxc.ini"_qs, c.settings}, std::pair{u"color.ini"_qs, c.colours}}) {
            QFile file(QDir(dir.path()).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
        FakeDesktopEdges desktop;
        FaultClient client(dir.path(), desktop);
        const QStringList lines = client.lines();
        ASSERT_EQ(lines.size(), 10) << lines.join(u'\n');
        EXPECT_EQ(lines[3], u"*** 色定義 ColorNo="_qs + QString::number(c.scheme) +
                                u" を読み込みました ***"_qs);
        EXPECT_EQ(lines.mid(6, 3), c.nowSettings);
        EXPECT_EQ(lines[9], u"*** 接続コマンドを入力してください ***"_qs);
        const ClientWindow& window = client.window();
        EXPECT_EQ(window.view().widget()->palette().color(QPalette::Base),
                  QColor(int(c.background & 0xFF), int((c.background >> 8) & 0xFF),
                         int(c.background >> 16)));
        EXPECT_EQ(window.input()->palette().color(QPalette::Text),
                  QColor(int(c.text & 0xFF), int((c.text >> 8) & 0xFF), int(c.text >> 16)));
        // 10500 by 6750 twips, centred, as without a file.
        EXPECT_EQ(window.frameGeometry().size(), QSize(700, 450));
    }
}

}  // namespace
}  // namespace voxen::testing

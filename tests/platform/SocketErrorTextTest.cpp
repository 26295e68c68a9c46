#include "platform/SocketErrorText.h"

#include "common/ShiftJis.h"
#include "platform/SocketEndpoint.h"

#include <gtest/gtest.h>

namespace voxen {
namespace {

const struct {
    int number;
    QString text;
} kTexts[] = {
    {SocketErrorNumber::InvalidArgument, QStringLiteral("無効な引数が指定されました")},
    {SocketErrorNumber::AddressInUse, QStringLiteral("アドレスは既に使用されています")},
    {SocketErrorNumber::AddressNotAvailable,
     QStringLiteral("要求されたアドレスを割り当てられません")},
    {SocketErrorNumber::ConnectionAborted, QStringLiteral("接続が中断されました")},
    {SocketErrorNumber::ConnectionReset, QStringLiteral("接続がリセットされました")},
    {SocketErrorNumber::SendBacklogExceeded, QStringLiteral("送信バッファがいっぱいです")},
    {SocketErrorNumber::TimedOut, QStringLiteral("接続がタイムアウトしました")},
    {SocketErrorNumber::ConnectionRefused, QStringLiteral("接続が拒否されました")},
    {SocketErrorNumber::HostNotFound, QStringLiteral("ホストが見つかりません")},
    // Numbers no endpoint reports today, and a number a test may pass by hand.
    {0, QStringLiteral("ネットワークエラーが発生しました")},
    {-1, QStringLiteral("ネットワークエラーが発生しました")},
    {10050, QStringLiteral("ネットワークエラーが発生しました")},
    {11004, QStringLiteral("ネットワークエラーが発生しました")},
};

TEST(SocketErrorText, EachNumberHasItsJapaneseText) {
    for (const auto& t : kTexts) {
        SCOPED_TRACE(t.number);
        EXPECT_EQ(socketErrorText(t.number), t.text);
    }
}

// The descriptions reach the server's log file and the client's conversation log as code page
// 932; a character it cannot hold would arrive as '?'.
TEST(SocketErrorText, EveryDescriptionSurvivesTheLogsCodePage) {
    QStringList descriptions = {invalidPortDescription(70000), sendBacklogDescription(1 << 20)};
    for (const auto& t : kTexts) {
        descriptions.append(socketErrorText(t.number));
    }
    for (const QString& description : descriptions) {
        SCOPED_TRACE(description.toStdString());
        const ShiftJisResult encoded = toShiftJisReportingLoss(description);
        EXPECT_FALSE(encoded.replaced);
        EXPECT_EQ(fromShiftJis(encoded.bytes), description);
    }
}

TEST(SocketErrorText, DetailedDescriptionsNameTheirFigure) {
    EXPECT_EQ(invalidPortDescription(70000),
              QStringLiteral("ポート番号 70000 は 0 から 65535 の範囲外です"));
    EXPECT_EQ(invalidPortDescription(-1),
              QStringLiteral("ポート番号 -1 は 0 から 65535 の範囲外です"));
    EXPECT_EQ(
        sendBacklogDescription(1048576),
        QStringLiteral("送信待ちのデータが 1048576 バイトを超えました（相手が受信していません）"));
}

}  // namespace
}  // namespace voxen

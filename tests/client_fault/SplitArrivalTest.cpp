// A relay of several lines, with a roster entry between them, cut by the network at every byte
// on a real connection: the client ends with the same lines, rows and links as from one piece.
#include "client/render/Conversation.h"
#include "common/ShiftJis.h"
#include "platform/richtext/QtRichTextView.h"
#include "tests/client_fault/ScriptedSession.h"

namespace voxen::testing {
namespace {

using SplitArrival = ScriptedSession;

TEST_F(SplitArrival, AMultiLineRelayCutAtEveryByteShowsTheSameLinesRowsAndLinks) {
    const QString address = u"http://example.jp/a?b=1"_qs;
    const QStringList relayed{u"12:03     花子 > 一行目 "_qs + address,
                              u"12:03     花子 > ２行目、半角ｶﾅ"_qs, u"12:03     花子 > three"_qs};
    const QByteArray stream =
        toShiftJis(QString(u"\r\n"_qs + relayed[0] + u"\r\n\r\ncom;2;127.0.0.3;花子\r\n\r\n"_qs +
                           relayed[1] + u"\r\n\r\n"_qs + relayed[2] + u"\r\n"_qs));
    const QStringList rows{u"1 Taro(127.0.0.2)"_qs, u"2 花子(127.0.0.3)"_qs};
    const QStringList freed{u"1 Taro(127.0.0.2)"_qs, u"2 ( Listen )"_qs};

    for (qsizetype cut = 0; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        ASSERT_NO_FATAL_FAILURE(sendAndWait("\r\ncom;2; Listen ;\r\n"));
        ASSERT_EQ(client->rows(), freed);
        const qsizetype linesBefore = client->lines().size();
        const qsizetype linksBefore = client->window().conversation().links().size();

        if (cut > 0) {
            ASSERT_NO_FATAL_FAILURE(sendAndWait(stream.first(cut)));
        }
        ASSERT_NO_FATAL_FAILURE(sendAndWait(stream.sliced(cut)));

        EXPECT_EQ(client->lines().mid(linesBefore), relayed);
        EXPECT_EQ(client->rows(), rows);
        const LinkTable& links = client->window().conversation().links();
        ASSERT_EQ(links.size(), linksBefore + 1);
        const LinkEntry newest = links.newest();
        EXPECT_EQ(client->window().view().textSlice(newest.start, newest.length), address);
    }
}

}  // namespace
}  // namespace voxen::testing

// A conversation far longer than the view holds: the oldest lines leave the view but not the
// log, and a click still opens the address under it.
#include "common/ProfileFile.h"
#include "platform/richtext/QtRichTextView.h"
#include "tests/client/ClientTestSupport.h"
#include "tests/client_fault/ScriptedSession.h"

#include <QUrl>

namespace voxen::testing {
namespace {

using LongConversation = ScriptedSession;

QString relayed(int n) {
    return u"12:10     Hanako > line %1 http://host/%1"_qs.arg(n);
}

TEST_F(LongConversation, TheViewKeepsTheNewestMaxLinesAndAClickOpensTheAddressUnderIt) {
    ASSERT_TRUE(
        ProfileFile(dir.filePath(u"vxc.ini"_qs)).writeString(u"Settings", u"MaxLines", u"60"));
    QByteArray burst;
    for (int n = 0; n < 300; ++n) {
        burst += "\r\n" + relayed(n).toLatin1() + "\r\n";
    }
    ASSERT_NO_FATAL_FAILURE(sendAndWait(burst));
    for (int n = 300; n < 310; ++n) {
        ASSERT_NO_FATAL_FAILURE(sendAndWait(QByteArray("\r\n" + relayed(n).toLatin1() + "\r\n")));
    }

    QtRichTextView& view = client->window().view();
    const qint64 held = view.paragraphCount() - 1;
    EXPECT_LE(held, 60);
    EXPECT_GE(held, 57);
    EXPECT_EQ(view.text().section(u"\r\n"_qs, 0, 0), relayed(310 - int(held))) << "the oldest left";
    EXPECT_EQ(client->lastLine(), relayed(309));
    EXPECT_EQ(fileLines(dir.filePath(u"2026.12.24.txt"_qs)).size(), 1 + 310) << "the log keeps all";

    for (const int n : {309, 280, 310 - int(held)}) {
        const qint64 at = view.text().indexOf(u"http://host/%1"_qs.arg(n));
        ASSERT_GE(at, 0) << n;
        desktop.opened.clear();
        view.setCaret(at + 3);
        emit view.mouseReleased(Qt::LeftButton, Qt::NoModifier);
        EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl(u"http://host/%1"_qs.arg(n))}) << n;
    }
}

}  // namespace
}  // namespace voxen::testing

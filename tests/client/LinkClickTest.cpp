// Which addresses a click in the conversation view opens, and how they reach the desktop.
#include "client/links/LinkClick.h"
#include "client/links/LinkOpener.h"
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/FakeRichTextView.h"
#include "platform/time/FakeClock.h"
#include "tests/client/ClientTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen {
namespace {

const QString kAddress = u"http://example.jp/x"_qs;  // 19 characters: start 100, end 118

// Where the opener's notices are shown.
struct NoticeRig {
    QTemporaryDir directory;
    FakeClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 18))};
    DailyLog log{clock, directory.path()};
    FakeRichTextView view;
    Conversation conversation{view, log, testing::distinctColours()};
};

using Drawn = std::initializer_list<std::pair<qint64, QString>>;

LinkTable tableOf(Drawn links) {
    LinkTable table;
    for (const auto& [start, url] : links) {
        table.add(start, url.size());
    }
    return table;
}

// A view's text of dots with each address at its start.
QString textOf(Drawn links) {
    QString text(400, u'.');
    for (const auto& [start, url] : links) {
        text.replace(start, url.size(), url);
    }
    return text;
}

// The characters of the address the click opens, as the text holds them; empty for none.
QString openedBy(Drawn links, const ViewClick& click) {
    const std::optional<LinkEntry> link = linkAtClick(tableOf(links), click);
    return link ? textOf(links).mid(link->start, link->length) : QString();
}

TEST(LinkClickTest, OnlyTheAddressUpToItsThirdLastCharacterReacts) {
    const LinkTable table = tableOf({{100, kAddress}});
    ASSERT_EQ(table.at(0).end(), 118);
    for (qint64 caret = 95; caret <= 122; ++caret) {
        const bool inside = caret >= 100 && caret <= 116;
        EXPECT_EQ(openedBy({{100, kAddress}}, {Qt::LeftButton, caret, 0}),
                  inside ? kAddress : QString())
            << "caret " << caret;
    }
}

TEST(LinkClickTest, ASelectionOrAnotherButtonOpensNothing) {
    const LinkTable table = tableOf({{100, kAddress}});
    const ViewClick clicks[] = {
        {Qt::LeftButton, 105, 3},  {Qt::LeftButton, 105, -3},  // selected backwards
        {Qt::RightButton, 105, 0}, {Qt::MiddleButton, 105, 0}, {Qt::NoButton, 105, 0},
    };
    for (const ViewClick& click : clicks) {
        EXPECT_EQ(linkAtClick(table, click), std::nullopt)
            << click.button << " selection " << click.selectionLength;
    }
    EXPECT_EQ(linkAtClick(LinkTable{}, {Qt::LeftButton, 0, 0}), std::nullopt);
}

TEST(LinkClickTest, OfOverlappingAddressesOnlyTheNewestUnderTheCaretOpens) {
    // "http://a/http://b" at 200 and the "http://b" inside it, then an unrelated later one.
    const Drawn drawn = {
        {200, u"http://a/http://b"_qs}, {209, u"http://b"_qs}, {300, u"ftp://c/d"_qs}};
    EXPECT_EQ(openedBy(drawn, {Qt::LeftButton, 210, 0}), u"http://b"_qs);
    EXPECT_EQ(openedBy(drawn, {Qt::LeftButton, 203, 0}), u"http://a/http://b"_qs);
    EXPECT_EQ(openedBy(drawn, {Qt::LeftButton, 215, 0}), QString()) << "both ends";
    EXPECT_EQ(openedBy(drawn, {Qt::LeftButton, 301, 0}), u"ftp://c/d"_qs);
}

TEST(LinkClickTest, EachAddressOpensAsAUrlOfItsOwnSchemeAndNeverAsALocalFile) {
    FakeDesktopEdges desktop;
    desktop.openSucceeds = false;
    NoticeRig notices;
    const QString shellLike = u"http://a/$(touch${IFS}x)"_qs;
    for (const QString& address :
         {shellLike, u"mailto:taro@example.jp"_qs, u"file:///etc/passwd"_qs, u"news://srv/x"_qs}) {
        openLink(desktop, notices.conversation, address);
    }
    ASSERT_EQ(desktop.opened.size(), 3U) << "never a local file";
    EXPECT_EQ(desktop.opened[0].scheme(), u"http"_qs);
    EXPECT_EQ(desktop.opened[0].host(), u"a"_qs);
    EXPECT_EQ(desktop.opened[0].path(), u"/$(touch${IFS}x)"_qs);
    EXPECT_EQ(desktop.opened[1], QUrl(u"mailto:taro@example.jp"_qs));
    EXPECT_EQ(desktop.opened[2], QUrl(u"news://srv/x"_qs));
    for (const QUrl& url : desktop.opened) {
        EXPECT_FALSE(url.isLocalFile()) << url.toString().toStdString();
    }
}

TEST(LinkClickTest, AnAddressTooLongIsToldInTheConversationAndARefusedOneIsDropped) {
    FakeDesktopEdges desktop;
    NoticeRig notices;
    const QString tooLong = u"http://example.jp/"_qs + QString(60 * 1024, u'a');
    for (const QString& address :
         {tooLong, u"telnet://-lroot@h"_qs, u"mailto:a@b?attach=/etc/passwd&subject=s"_qs}) {
        openLink(desktop, notices.conversation, address);
    }
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl(u"mailto:a@b?subject=s"_qs)});
    EXPECT_EQ(notices.view.text(), u"*** アドレスが長すぎるため開けません ***\r\n"_qs);
}

TEST(LinkClickTest, AClickInTheViewOpensWhatTheCaretLandedOn) {
    FakeRichTextView view;
    view.setText(textOf({{100, kAddress}}));
    const LinkTable table = tableOf({{100, kAddress}});
    FakeDesktopEdges desktop;
    NoticeRig notices;
    LinkOpener opener(view, table, desktop, notices.conversation);

    view.setCaret(108);
    Q_EMIT view.mouseReleased(Qt::LeftButton, Qt::NoModifier);
    ASSERT_EQ(desktop.opened.size(), 1U);
    EXPECT_EQ(desktop.opened.front(), QUrl(kAddress));

    view.setCaret(104);
    view.setSelectionLength(6);  // a drag over the address
    Q_EMIT view.mouseReleased(Qt::LeftButton, Qt::NoModifier);
    view.setCaret(117);
    Q_EMIT view.mouseReleased(Qt::LeftButton, Qt::NoModifier);
    view.setCaret(108);
    Q_EMIT view.mouseReleased(Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(desktop.opened.size(), 1U);
}

// Thirty addresses nested in one another, all under the click: one process starts, not thirty.
TEST(LinkClickTest, AClickOnNestedAddressesOpensTheNewestAlone) {
    FakeRichTextView view;
    const QString nested = u"http://"_qs.repeated(30) + u"x"_qs;
    view.setText(QString(u"12:08     Hanako > "_qs + nested));
    LinkTable table;
    for (qint64 i = 0; i < 30; ++i) {
        table.add(19 + 7 * i, nested.size() - 7 * i);
    }
    FakeDesktopEdges desktop;
    NoticeRig notices;
    LinkOpener opener(view, table, desktop, notices.conversation);
    view.setCaret(19 + 7 * 29);
    Q_EMIT view.mouseReleased(Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl(u"http://x"_qs)});
}

}  // namespace
}  // namespace voxen

// Which addresses a click in the conversation view opens, and how they reach the desktop.
#include "client/links/LinkClick.h"
#include "client/links/LinkOpener.h"
#include "client/log/DailyLog.h"
#include "client/render/Conversation.h"
#include "platform/desktop/FakeDesktopEdges.h"
#include "platform/richtext/FakeRichTextView.h"
#include "tests/client/ClientTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen {
namespace {

const QString kAddress = u"http://example.jp/x"_qs;  // 19 characters: start 100, end 118

// Where the opener's notices are shown.
struct NoticeRig {
    QTemporaryDir directory;
    testing::SetClock clock{QDateTime(QDate(2026, 12, 24), QTime(10, 18))};
    DailyLog log{clock, directory.path()};
    FakeRichTextView view;
    Conversation conversation{view, log, testing::distinctColours()};
};

LinkTable tableOf(std::initializer_list<std::pair<qint64, QString>> links) {
    LinkTable table;
    for (const auto& [start, url] : links) {
        table.add(start, url);
    }
    return table;
}

TEST(LinkClickTest, OnlyTheAddressUpToItsThirdLastCharacterReacts) {
    const LinkTable table = tableOf({{100, kAddress}});
    ASSERT_EQ(table.entries().front().end, 118);
    for (qint64 caret = 95; caret <= 122; ++caret) {
        const bool inside = caret >= 100 && caret <= 116;
        EXPECT_EQ(linksAtClick(table, {Qt::LeftButton, caret, 0}),
                  inside ? QStringList{kAddress} : QStringList{})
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
        EXPECT_EQ(linksAtClick(table, click), QStringList{})
            << click.button << " selection " << click.selectionLength;
    }
    EXPECT_EQ(linksAtClick(LinkTable{}, {Qt::LeftButton, 0, 0}), QStringList{});
}

TEST(LinkClickTest, EveryOverlappingAddressOpensNewestFirst) {
    // "http://a/http://b" at 200 and the "http://b" inside it, then an unrelated later one.
    const LinkTable table =
        tableOf({{200, u"http://a/http://b"_qs}, {209, u"http://b"_qs}, {300, u"ftp://c/d"_qs}});
    EXPECT_EQ(linksAtClick(table, {Qt::LeftButton, 210, 0}),
              (QStringList{u"http://b"_qs, u"http://a/http://b"_qs}));
    EXPECT_EQ(linksAtClick(table, {Qt::LeftButton, 203, 0}), QStringList{u"http://a/http://b"_qs});
    EXPECT_EQ(linksAtClick(table, {Qt::LeftButton, 215, 0}), QStringList{}) << "both ends";
    EXPECT_EQ(linksAtClick(table, {Qt::LeftButton, 301, 0}), QStringList{u"ftp://c/d"_qs});
}

TEST(LinkClickTest, EachAddressOpensAsAUrlOfItsOwnSchemeAndFailuresDoNotStopTheRest) {
    FakeDesktopEdges desktop;
    desktop.openSucceeds = false;
    NoticeRig notices;
    const QString shellLike = u"http://a/$(touch${IFS}x)"_qs;
    openLinks(
        desktop, notices.conversation,
        {shellLike, u"mailto:taro@example.jp"_qs, u"file:///etc/passwd"_qs, u"news://srv/x"_qs});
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

TEST(LinkClickTest, AddressesTooLongAreToldOnceInTheConversationAndARefusedOneIsDropped) {
    FakeDesktopEdges desktop;
    NoticeRig notices;
    const QString tooLong = u"http://example.jp/"_qs + QString(60 * 1024, u'a');
    openLinks(desktop, notices.conversation,
              {tooLong, u"telnet://-lroot@h"_qs, u"mailto:a@b?attach=/etc/passwd&subject=s"_qs,
               tooLong.sliced(1000)});
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl(u"mailto:a@b?subject=s"_qs)});
    EXPECT_EQ(notices.view.text(), u"*** アドレスが長すぎるため開けません ***\r\n"_qs);
}

TEST(LinkClickTest, AClickInTheViewOpensWhatTheCaretLandedOn) {
    FakeRichTextView view;
    view.setText(QString(400, u'x'));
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

}  // namespace
}  // namespace voxen

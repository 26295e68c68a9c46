// Private targeting and links in real client windows chatting through a real Vxsd.
#include "tests/client/ChatE2EFixture.h"
#include "tests/support/Printers.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace voxen::testing {
namespace {

using TargetingE2ETest = ChatE2EFixture;

// Typed into what the input already holds, as a user adds to the prefix, then Enter.
void typeOn(Participant& who, const QString& text) {
    QLineEdit* input = who.window().input();
    input->end(false);
    QTest::keyClicks(input, text);
    QTest::keyClick(input, Qt::Key_Return);
}

TEST_F(TargetingE2ETest, AFixedTargetSendsEveryFollowingLineToThatParticipantOnly) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    Participant hanako(endpoints, u"127.0.0.3"_qs);
    Participant jiro(endpoints, u"127.0.0.4"_qs);
    ASSERT_TRUE(joinInTurn({{&taro, u"Taro"_qs}, {&hanako, u"Hanako"_qs}, {&jiro, u"Jiro"_qs}}))
        << server->output();
    const QStringList rows{u"1 Taro(127.0.0.2)"_qs, u"2 Hanako(127.0.0.3)"_qs,
                           u"3 Jiro(127.0.0.4)"_qs};
    ASSERT_TRUE(waitFor([&] { return taro.rows() == rows && jiro.rows() == rows; }))
        << taro.rows().join(u'|');

    taro.type(u"/fixed 2"_qs);
    EXPECT_TRUE(taro.shows(u"プライベートメッセージをソケット2で固定しました"_qs));
    EXPECT_EQ(taro.window().input()->text(), u"/p 2 "_qs) << "the very next line is private";
    EXPECT_EQ(taro.window().windowTitle(),
              u"Voxen - Client ***プライベートメッセージをソケット2で固定しています***"_qs);
    // The server reads a message per arrival, so each line waits for its relay, as typing does.
    typeOn(taro, u"first"_qs);
    ASSERT_TRUE(waitFor([&] { return hanako.shows(u"Taro >>> first >>> Hanako"_qs); }))
        << hanako.lines().join(u'\n');
    EXPECT_EQ(taro.window().input()->text(), u"/p 2 "_qs);
    // A command after the prefix runs and reaches nobody.
    typeOn(taro, u"/state"_qs);
    EXPECT_TRUE(taro.shows(u"プライベートメッセージの固定: ソケット2"_qs));
    EXPECT_EQ(taro.window().input()->text(), u"/p 2 "_qs);
    typeOn(taro, u"one"_qs);
    ASSERT_TRUE(waitFor([&] { return hanako.shows(u"Taro >>> one >>> Hanako"_qs); }))
        << hanako.lines().join(u'\n');
    EXPECT_EQ(taro.window().input()->text(), u"/p 2 "_qs);
    typeOn(taro, u"two"_qs);
    ASSERT_TRUE(waitFor([&] {
        return hanako.shows(u"Taro >>> two >>> Hanako"_qs) &&
               taro.shows(u"Taro >>> two >>> Hanako"_qs);
    }));
    // What the server relays after the private lines reaches Jiro after they would have.
    hanako.type(u"after"_qs);
    ASSERT_TRUE(waitFor([&] { return jiro.shows(u"Hanako > after"_qs); }));
    EXPECT_FALSE(jiro.shows(u"first"_qs) || jiro.shows(u"one"_qs) || jiro.shows(u"two"_qs))
        << jiro.lines().join(u'\n');
    EXPECT_FALSE(hanako.shows(u"/state"_qs) || jiro.shows(u"/state"_qs));

    // Ctrl+3 moves the target to Jiro, the prefix with it; Ctrl+N releases it.
    QTest::keyClick(taro.window().input(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(taro.window().input()->text(), u"/p 3 "_qs);
    EXPECT_EQ(taro.window().windowTitle(),
              u"Voxen - Client ***プライベートメッセージをソケット3で固定しています***"_qs);
    typeOn(taro, u"three"_qs);
    ASSERT_TRUE(waitFor([&] { return jiro.shows(u"Taro >>> three >>> Jiro"_qs); }));
    QTest::keyClick(taro.window().input(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(taro.window().input()->text(), QString());
    EXPECT_TRUE(taro.shows(u"プライベートメッセージ送信の固定を解除しました"_qs));
    EXPECT_EQ(taro.window().windowTitle(), u"Voxen - Client"_qs);
    typeOn(taro, u"public again"_qs);
    ASSERT_TRUE(waitFor([&] { return hanako.shows(u"Taro > public again"_qs); }));
    EXPECT_FALSE(hanako.shows(u"three"_qs));
}

// The middle of the first address in the view's last line that holds it, in viewport pixels.
QPoint pointOnAddress(const QPlainTextEdit& edit, const QString& address) {
    for (QTextBlock block = edit.document()->lastBlock(); block.isValid();
         block = block.previous()) {
        const int at = static_cast<int>(block.text().indexOf(address));
        if (at >= 0) {
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + at + static_cast<int>(address.size()) / 2);
            return edit.cursorRect(cursor).center();
        }
    }
    return {-1, -1};
}

TEST_F(TargetingE2ETest, AnAddressInARelayedLineOpensWhenClicked) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    Participant hanako(endpoints, u"127.0.0.3"_qs);
    taro.type(connectLine(u"Taro"_qs));
    hanako.type(connectLine(u"Hanako"_qs));
    ASSERT_TRUE(waitFor([&] { return taro.rows().size() == 2; })) << server->output();

    const QString address = u"http://example.jp/a?b=1"_qs;
    hanako.type(u"see "_qs + address + u" there"_qs);
    ASSERT_TRUE(waitFor([&] { return taro.shows(u"Hanako > see "_qs); }))
        << taro.lines().join(u'\n');

    QPlainTextEdit* edit = taro.window().view().widget();
    const QPoint point = pointOnAddress(*edit, address);
    ASSERT_GE(point.y(), 0);
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    ASSERT_EQ(taro.desktop().opened.size(), 1U);
    EXPECT_EQ(taro.desktop().opened.front(), QUrl(address));
    EXPECT_FALSE(taro.desktop().opened.front().isLocalFile());
}

}  // namespace
}  // namespace voxen::testing

// The participant list and the multi-line box in real client windows chatting through a real
// Vxsd.
#include "client/window/ParticipantListWindow.h"
#include "tests/client/ChatE2EFixture.h"
#include "tests/support/Printers.h"

#include <QListView>
#include <QPlainTextEdit>

namespace voxen::testing {
namespace {

using ListAndMultiLineE2ETest = ChatE2EFixture;

TEST_F(ListAndMultiLineE2ETest, ADoubleClickOnAListRowThenEnterSendsToThatParticipantOnly) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    Participant hanako(endpoints, u"127.0.0.3"_qs);
    Participant jiro(endpoints, u"127.0.0.4"_qs);
    ASSERT_TRUE(joinInTurn({{&taro, u"Taro"_qs}, {&hanako, u"Hanako"_qs}, {&jiro, u"Jiro"_qs}}))
        << server->output();
    ASSERT_TRUE(waitFor([&] { return jiro.rows().size() == 3; }));

    QListView* list = taro.window().listWindow()->list();
    ASSERT_TRUE(list->isVisible());
    const QPoint hanakoRow = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, hanakoRow);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, hanakoRow);
    QLineEdit* input = taro.window().input();
    ASSERT_EQ(input->text(), u"/p 2 "_qs);
    QTest::keyClicks(input, u"psst"_qs);
    QTest::keyClick(input, Qt::Key_Return);

    const QString privateLine = u"Taro >>> psst >>> Hanako"_qs;
    ASSERT_TRUE(waitFor([&] { return taro.shows(privateLine) && hanako.shows(privateLine); }))
        << hanako.lines().join(u'\n');
    // What the server relays after the private line reaches Jiro after it would have.
    hanako.type(u"after"_qs);
    ASSERT_TRUE(waitFor([&] { return jiro.shows(u"Hanako > after"_qs); }));
    EXPECT_FALSE(jiro.shows(u"psst"_qs)) << jiro.lines().join(u'\n');
}

TEST_F(ListAndMultiLineE2ETest, AMessageOfThreeLinesArrivesAsThreeRelayedLines) {
    ASSERT_NO_FATAL_FAILURE(startServer());
    Participant taro(endpoints, u"127.0.0.2"_qs);
    Participant hanako(endpoints, u"127.0.0.3"_qs);
    taro.type(connectLine(u"Taro"_qs));
    hanako.type(connectLine(u"Hanako"_qs));
    ASSERT_TRUE(waitFor([&] { return taro.rows().size() == 2 && hanako.rows().size() == 2; }))
        << server->output();

    QTest::keyClick(taro.window().input(), Qt::Key_M, Qt::ControlModifier);
    QPlainTextEdit* box = taro.window().multiLineInput();
    ASSERT_FALSE(box->isHidden());
    for (const QString& line : {u"morning"_qs, u"noon"_qs}) {
        QTest::keyClicks(box, line);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QTest::keyClicks(box, u"night"_qs);
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);

    const QRegularExpression relayed(u"^\\d\\d:\\d\\d +Taro > (\\w+)$"_qs);
    const auto relayedLines = [&relayed](const Participant& who) {
        QStringList texts;
        for (const QString& line : who.lines()) {
            if (const QRegularExpressionMatch match = relayed.match(line); match.hasMatch()) {
                texts.append(match.captured(1));
            }
        }
        return texts;
    };
    const QStringList three{u"morning"_qs, u"noon"_qs, u"night"_qs};
    ASSERT_TRUE(waitFor([&] { return relayedLines(hanako) == three; }))
        << hanako.lines().join(u'\n');
    EXPECT_TRUE(waitFor([&] { return relayedLines(taro) == three; }));
    EXPECT_EQ(box->toPlainText(), QString());
}

}  // namespace
}  // namespace voxen::testing

// Shift+Enter in the multi-line box: the over-length question and what reaches the one-line box.
#include "client/title/MultiLineSend.h"
#include "tests/client/FakeYesNoQuestion.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

const QString kQuestion150 =
    u"テキストが150文字を超えています。\r\n150文字以降のテキストは無視されます。\r\n送信しますか？"_qs;

TEST(MultiLineSend, AnOverLongTextIsSentCutOnYesAndKeptOnNo) {
    const QString text(160, u'x');
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        FakeYesNoQuestion question;
        question.answer = yes;
        const std::optional<QString> handed = handOverText({text, false, 150}, question);
        EXPECT_EQ(question.titles, QStringList{u"Voxen - Client"_qs});
        EXPECT_EQ(question.texts, QStringList{kQuestion150});
        EXPECT_EQ(handed, yes ? std::optional<QString>(QString(150, u'x')) : std::nullopt);
    }
}

// A server's limit below what the one-line box takes still cuts where the question said.
TEST(MultiLineSend, YesCutsToTheReceivedLimitEvenWhereTheOneLineBoxTakesMore) {
    FakeYesNoQuestion question;
    question.answer = true;
    EXPECT_EQ(handOverText({QString(160, u'x'), false, 100}, question), QString(100, u'x'));
    EXPECT_EQ(question.texts.size(), 1);
}

TEST(MultiLineSend, OnlyAnOverLongTextWhileConnectedAsks) {
    const struct {
        QString text;
        bool closed;
        int limit;
        std::optional<QString> handed;
    } cases[] = {
        {u"a\r\nb"_qs, false, 150, u"a\r\nb"_qs},
        {QString(150, u'y'), false, 150, QString(150, u'y')},
        {QString(), false, 150, std::nullopt},
        {QString(), true, 150, std::nullopt},
        // Not connected: no question and no cut, so a connect line keeps its line breaks.
        {QString(160, u'z'), true, 150, QString(160, u'z')},
        {QString(150, u'z') + u"\r\nmore"_qs, true, 150, QString(150, u'z') + u"\r\nmore"_qs},
        // No limit received: none to warn about.
        {QString(400, u'w'), false, 0, QString(400, u'w')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.size());
        FakeYesNoQuestion question;
        question.answer = false;
        EXPECT_EQ(handOverText({c.text, c.closed, c.limit}, question), c.handed);
        EXPECT_TRUE(question.texts.isEmpty());
    }
}

TEST(MultiLineSend, TheLimitCountsALineBreakAsTwoCharacters) {
    FakeYesNoQuestion question;
    question.answer = true;
    const QString fourLines = u"ab\r\ncd\r\nef\r\ngh"_qs;  // 14 characters
    EXPECT_EQ(handOverText({fourLines, false, 14}, question), fourLines);
    EXPECT_TRUE(question.texts.isEmpty());
    EXPECT_EQ(handOverText({fourLines, false, 13}, question), u"ab\r\ncd\r\nef\r\ng"_qs);
    EXPECT_EQ(question.texts.size(), 1);
}

TEST(MultiLineSend, ACutNeverEndsInsideALineBreakOrACharacterPair) {
    const struct {
        QString text;
        int length;
        QString cut;
    } cases[] = {
        {u"abc"_qs, 2, u"ab"_qs},   {u"abc"_qs, 3, u"abc"_qs},      {u"abc"_qs, 0, QString()},
        {u"a\r\nb"_qs, 2, u"a"_qs}, {u"a\r\nb"_qs, 3, u"a\r\n"_qs}, {u"a\r\r\nb"_qs, 3, u"a\r"_qs},
        {u"a😀b"_qs, 2, u"a"_qs},    {u"a😀b"_qs, 3, u"a😀"_qs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length);
        EXPECT_EQ(cutToLength(c.text, c.length), c.cut);
    }
}

}  // namespace
}  // namespace voxen::testing

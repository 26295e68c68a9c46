#include "client/input/InputTexts.h"
#include "common/ShiftJis.h"
#include "tests/client/InputFixture.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

namespace texts = input_texts;

QString t(QStringView text) {
    return text.toString();
}

using EnterDispatcherTest = InputFixture;

struct DispatchCase {
    QString input;
    QList<QByteArray> sent;
    QStringList shown;
};

TEST_F(EnterDispatcherTest, WhileConnectedTheTextDecidesWhatHappens) {
    connectWithThreeSlots();  // 1 Taro, 2 free, 3 Hanako
    const DispatchCase cases[] = {
        {u"hello"_qs, {"mes;hello"}, {}},
        {u"host:1:x"_qs, {"mes;host:1:x"}, {}},
        {u"/pfoo 3 hi"_qs, {"pri;3;hi"}, {}},
        {u"/p 03 x"_qs, {"pri;3;x"}, {}},
        {u"/p 1 "_qs, {"pri;1;"}, {}},
        {u"/p 1 a b\r\nc"_qs, {"pri;1;a b\r\nc"}, {}},
        {u"/p 3"_qs, {}, {t(texts::kInvalidCommand)}},
        {u"/p  3 x"_qs, {}, {t(texts::kInvalidCommand)}},
        {u"/p 0 x"_qs, {}, {t(texts::kInvalidCommand)}},
        {u"/p 32768 x"_qs, {}, {t(texts::kInvalidCommand)}},
        {u"/p 3.5 x"_qs, {}, {t(texts::kInvalidCommand)}},
        {u"/p -1 x"_qs, {}, {t(texts::kInvalidCommand)}},
        {u"/p 2 x"_qs, {}, {t(texts::kNoSuchSocket)}},
        {u"/p 4 x"_qs, {}, {t(texts::kNoSuchSocket)}},
        {u"/p 32767 x"_qs, {}, {t(texts::kNoSuchSocket)}},
        {u"/P 3 hi"_qs, {}, {t(texts::kUnrecognised)}},
        {u"/list "_qs, {}, {t(texts::kUnrecognised)}},
        {u"/LIST"_qs, {}, {t(texts::kUnrecognised)}},
        {u"/"_qs, {}, {t(texts::kUnrecognised)}},
        {u"/?"_qs, {}, {t(kCommandListReply)}},
        {u"/color x"_qs, {}, {}},
    };
    for (const DispatchCase& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        endpoint().clearSent();
        markShown();
        enter(c.input);
        EXPECT_EQ(endpoint().sent(), c.sent);
        EXPECT_EQ(shown(), c.shown);
    }
}

TEST_F(EnterDispatcherTest, AnEmptyLineWhileConnectedDoesNothing) {
    connectWithThreeSlots();
    surface.setText(InputBox::OneLine, QString());
    EXPECT_FALSE(dispatcher.dispatch());
    EXPECT_TRUE(endpoint().sent().isEmpty());
    EXPECT_TRUE(shown().isEmpty());
    EXPECT_TRUE(history.lines().isEmpty());
}

TEST_F(EnterDispatcherTest, WhileClosedAPlainOrEmptyLineIsAConnectLineAndCommandsStillRun) {
    enter(u"/?"_qs);
    EXPECT_EQ(shown(), QStringList{t(kCommandListReply)});
    markShown();
    enter(u"/p 1 hi"_qs);
    EXPECT_EQ(shown(), QStringList{t(texts::kNoSuchSocket)});

    surface.setText(InputBox::OneLine, QString());
    EXPECT_TRUE(dispatcher.dispatch());
    EXPECT_EQ(endpoint().state(), SocketState::Closed) << "no stored host or port";

    enter(u"127.0.0.1:2000:Taro"_qs);
    EXPECT_NE(endpoint().state(), SocketState::Closed);
    EXPECT_EQ(endpoint().remoteHost(), u"127.0.0.1"_qs);
    EXPECT_EQ(endpoint().remotePort(), 2000);
    EXPECT_TRUE(endpoint().sent().isEmpty());
}

TEST_F(EnterDispatcherTest, ARefusedSendIsReportedWithTheStoredSettingsPublicOrPrivate) {
    connectWithThreeSlots();
    endpoint().peerCloses();
    const QStringList refused{t(texts::kSendRefused), u">  Host: 127.0.0.1"_qs, u">  Port: 2000"_qs,
                              u">  HandleName: Taro"_qs};
    for (const QString& input : {u"hello \u2603\U0001F600"_qs, u"/p 3 hi"_qs}) {
        SCOPED_TRACE(input.toStdString());
        markShown();
        enter(input);
        EXPECT_TRUE(endpoint().sent().isEmpty());
        EXPECT_EQ(shown(), refused);
        EXPECT_EQ(history.lines().last(), input);
        EXPECT_EQ(surface.text(InputBox::OneLine), QString());
    }
}

TEST_F(EnterDispatcherTest, CharactersShiftJisCannotHoldGoAsQuestionMarksAndAreToldOnce) {
    connectWithThreeSlots();
    const struct {
        QString input;
        QByteArray sent;
        bool told;
    } cases[] = {
        {u"よろしく〜"_qs, "mes;" + toShiftJis(u"よろしく～"), false},
        {u"a\U0001F600b\u20ACc"_qs, "mes;a?b?c", true},
        {u"/p 1 \U0001F600"_qs, "pri;1;?", true},
        {u"?"_qs, "mes;?", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        endpoint().clearSent();
        markShown();
        enter(c.input);
        EXPECT_EQ(endpoint().sent(), QList<QByteArray>{c.sent});
        EXPECT_EQ(shown(), c.told ? QStringList{t(texts::kNotShiftJis)} : QStringList());
    }
}

TEST_F(EnterDispatcherTest, EverySendAndCommandLeavesTheFixedTargetsPrefix) {
    connectWithThreeSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 12));
    for (const QString& input :
         {u"hello"_qs, u"/p 3 hi"_qs, u"/p 9 x"_qs, u"/?"_qs, u"/nothing"_qs, u"/color 1"_qs}) {
        SCOPED_TRACE(input.toStdString());
        surface.focused.clear();
        enter(input);
        EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 12 "_qs);
        EXPECT_EQ(surface.caret(InputBox::OneLine), 6);
        EXPECT_EQ(surface.focused, u"one"_qs);
    }

    surface.multiLine = true;  // the multi-line box handed its text over
    enter(u"line one\r\nline two"_qs);
    EXPECT_EQ(surface.text(InputBox::MultiLine), u"/p 12 "_qs);
    EXPECT_EQ(surface.caret(InputBox::MultiLine), 6);
    EXPECT_EQ(surface.focused, u"multi"_qs);
    EXPECT_EQ(history.lines().last(), u"line one\r\nline two"_qs);
}

TEST_F(EnterDispatcherTest, WithoutAFixedTargetTheOneLineBoxIsEmptiedButExitKeepsItsText) {
    connectWithThreeSlots();
    for (const QString& input : {u"hello"_qs, u"/p 3 hi"_qs, u"/p 3"_qs, u"/?"_qs}) {
        enter(input);
        EXPECT_EQ(surface.text(InputBox::OneLine), QString()) << input.toStdString();
    }
    enter(u"/exit"_qs);
    EXPECT_EQ(surface.exits, 1);
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/exit"_qs);
}

TEST_F(EnterDispatcherTest, TheHistoryRecordsSendsAndMissedTargetsButNotCommands) {
    connectWithThreeSlots();
    for (const QString& input :
         {u"hello"_qs, u"/p 3 hi"_qs, u"/p 3"_qs, u"/p 9 x"_qs, u"/?"_qs, u"/color 2"_qs}) {
        enter(input);
    }
    // A missed target empties the input before it is recorded.
    EXPECT_EQ(history.lines(), QStringList({u"hello"_qs, u"/p 3 hi"_qs, QString()}));
}

}  // namespace
}  // namespace voxen::testing

#include "client/ClientTexts.h"
#include "client/HelpPages.h"
#include "client/input/CommandTable.h"
#include "client/input/InputTexts.h"
#include "common/ShiftJis.h"
#include "tests/client/InputFixture.h"
#include "tests/support/FileSizeLimit.h"

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

namespace texts = input_texts;

QString t(QStringView text) {
    return text.toString();
}

using CommandTableTest = InputFixture;

// Every word "/?" lists is a row of the table, typed alone or, for a word that takes an
// argument, with one; and a word the table does not hold is not taken for a command.
TEST(CommandTable, TheCommandListNamesEveryCommandAndOnlyThose) {
    for (const QString& word : commandListLine().split(u' ')) {
        const CommandRow* alone = findCommand(word);
        const CommandRow* withArgument = findCommand(QString(word + u" 1"));
        ASSERT_TRUE(alone != nullptr || withArgument != nullptr) << word.toStdString();
        EXPECT_EQ((alone != nullptr ? alone : withArgument)->word.trimmed(), word);
    }
    for (const QStringView notACommand :
         {u"/", u"/x", u"/State", u"/state ", u"/colour 1", u"/exits", u"/help me"}) {
        EXPECT_EQ(findCommand(notACommand), nullptr) << notACommand.toString().toStdString();
    }
}

// What the window around the commands looks like, to see what a command changed.
struct Sides {
    bool listVisible = false;
    bool listOnTop = false;
    bool hideTime = false;
    int titleStatusShown = 0;
    bool operator==(const Sides&) const = default;
};

struct SwitchCase {
    const char16_t* command;
    IntSetting setting;
    QByteArray stored;  // the ini line before, empty: the key is missing
    int written;
    QStringList reply;
    Sides after;
    bool focusesInput = false;
};

Sides sidesOf(const FakeInputSurface& surface, const Conversation& conversation) {
    return {surface.listVisible, surface.listOnTop, conversation.hideTime(),
            surface.titleStatusShown};
}

TEST_F(CommandTableTest, EachSwitchWritesTheOtherValueAndRepliesByTheValueWritten) {
    using namespace client_settings;
    const SwitchCase cases[] = {
        {u"/flash", kFlash, {}, 0, {t(texts::kFlashOn)}, {}},
        {u"/flash", kFlash, "flash=0", 1, {t(texts::kFlashOff)}, {}},
        {u"/flash", kFlash, "flash=5", 0, {t(texts::kFlashOn)}, {}},
        {u"/flash", kFlash, "flash=x", 1, {t(texts::kFlashOff)}, {}},
        {u"/hint", kHint, {}, 1, {t(texts::kHintOff)}, {.titleStatusShown = 1}},
        {u"/hint", kHint, "Hint=1", 0, {t(texts::kHintOn)}, {}},
        {u"/timeshow", kTimeshow, {}, 1, {t(texts::kTimeOff)}, {.hideTime = true}},
        {u"/timeshow", kTimeshow, "Timeshow=1", 0, {t(texts::kTimeOn)}, {}},
        {u"/front", kFront, {}, 0, {t(texts::kFrontOn)}, {.listVisible = true, .listOnTop = true}},
        {u"/front", kFront, "Front=0", 1, {t(texts::kFrontOff)}, {.listVisible = true}},
        {u"/list", kListVisible, {}, 1, {}, {}},
        {u"/list", kListVisible, "ListVisible=1", 0, {}, {.listVisible = true}, true},
    };
    for (const SwitchCase& c : cases) {
        const QString command = QString::fromUtf16(c.command);
        SCOPED_TRACE(command.toStdString() + " after " + c.stored.toStdString());
        writeIni("[Settings]\r\n" + c.stored + "\r\n");
        surface = FakeInputSurface();
        surface.listVisible = c.setting.key == kListVisible.key && c.stored.isEmpty();
        conversation.setHideTime(c.stored == "Timeshow=1");
        markShown();
        enter(command);
        EXPECT_EQ(settings.read(c.setting, -1), c.written);
        EXPECT_EQ(shown(), c.reply);
        EXPECT_EQ(sidesOf(surface, conversation), c.after);
        EXPECT_EQ(surface.focused, c.focusesInput ? u"one"_qs : QString());
    }
}

TEST_F(CommandTableTest, FrontShowsTheListThatListHidWithoutChangingListVisible) {
    surface.listVisible = true;
    enter(u"/list"_qs);
    EXPECT_FALSE(surface.listVisible);
    enter(u"/front"_qs);
    EXPECT_TRUE(surface.listVisible);
    EXPECT_EQ(settings.read(client_settings::kListVisible), 1);
}

TEST_F(CommandTableTest, AFailedWriteChangesNothingAndSaysSoInsteadOfTheReply) {
    writeIni("[Settings]\r\npFixed=4\r\n");
    const QByteArray before = fileBytes(iniPath());
    for (const QString& command : {u"/flash"_qs, u"/hint"_qs, u"/timeshow"_qs, u"/front"_qs,
                                   u"/list"_qs, u"/color 3"_qs, u"/fixed"_qs}) {
        SCOPED_TRACE(command.toStdString());
        const Sides sides = sidesOf(surface, conversation);
        markShown();
        {
            FileSizeLimit limit(1);
            ASSERT_TRUE(limit.ok());
            enter(command);
        }
        EXPECT_EQ(shown(), QStringList{t(client_texts::kSaveFailed)});
        EXPECT_EQ(fileBytes(iniPath()), before);
        EXPECT_FALSE(QFile::exists(colourPath()));
        EXPECT_EQ(sidesOf(surface, conversation), sides);
    }
}

TEST_F(CommandTableTest, ColourTakesTheFloorOfADecimalNumberAndIgnoresAnythingElse) {
    const struct {
        QString input;
        QByteArray stored;  // empty: no file written
    } cases[] = {
        {u"/color 2.9"_qs, "2"},   {u"/color -1.5"_qs, "-2"}, {u"/color .5"_qs, "0"},
        {u"/color x"_qs, {}},      {u"/color 1e3"_qs, {}},    {u"/color &H10"_qs, {}},
        {u"/color \uFF13"_qs, {}}, {u"/color "_qs, {}},       {u"/color 2147483648"_qs, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        QFile::remove(colourPath());
        markShown();
        enter(c.input);
        if (c.stored.isEmpty()) {
            EXPECT_FALSE(QFile::exists(colourPath()));
            EXPECT_TRUE(shown().isEmpty());
            EXPECT_EQ(surface.text(InputBox::OneLine), c.input) << "the input keeps its text";
            continue;
        }
        EXPECT_EQ(fileBytes(colourPath()), "[Color]\r\nColorNo=" + c.stored + "\r\n");
        EXPECT_EQ(shown(), QStringList({u"*** 色の定義を"_qs + QString::fromLatin1(c.stored) +
                                            u"に設定しました ***"_qs,
                                        t(texts::kNextStart)}));
        EXPECT_EQ(surface.text(InputBox::OneLine), QString());
    }
}

TEST_F(CommandTableTest, StateReportsTheConnectionTheStoredValuesAndEverySwitch) {
    enter(u"/state"_qs);
    EXPECT_EQ(shown(), QStringList({
                           u"ソケット状態: 接続待機中"_qs,
                           u"        Host: 未設定"_qs,
                           u"        Port: 未設定"_qs,
                           u"  HandleName: 未設定"_qs,
                           u"参加者リスト: 表示"_qs,
                           u"常に手前に表示: しない"_qs,
                           u"非アクティブ時の着信通知: しない"_qs,
                           u"ヒントの表示: する"_qs,
                           u"時刻の表示  : する"_qs,
                           u"プライベートメッセージの固定: なし"_qs,
                       }));

    connectWithThreeSlots();
    const QByteArray handleName = toShiftJis(u"あいうえおかきく");  // 16 bytes
    writeIni("[Settings]\r\nRemoteHost=\"127.0.0.1\"\r\nPort=2000\r\nHandleName=\"" + handleName +
             "\"\r\nListVisible=1\r\nFront=0\r\nflash=0\r\nHint=1\r\npFixed=12\r\n");
    conversation.setHideTime(true);
    enter(u"/state"_qs);
    EXPECT_EQ(shown(), QStringList({
                           u"ソケット状態: 通信可能"_qs,
                           u"        Host: 127.0.0.1"_qs,
                           u"        Port: 2000"_qs,
                           u"  HandleName: あいうえおかき"_qs,
                           u"参加者リスト: 非表示"_qs,
                           u"常に手前に表示: する"_qs,
                           u"非アクティブ時の着信通知: する"_qs,
                           u"ヒントの表示: しない"_qs,
                           u"時刻の表示  : しない"_qs,
                           u"プライベートメッセージの固定: ソケット12"_qs,
                       }));
}

TEST_F(CommandTableTest, CommandsWithoutSwitchesDoTheirOneThing) {
    enter(u"/help"_qs);
    EXPECT_EQ(desktop.helpPages, (std::vector<QUrl>{help_pages::kContents, help_pages::kCommands}));

    enter(u"/log"_qs);
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl::fromLocalFile(dir.path())});

    conversation.showLine({LineKind::Public, u"12:00 Taro > see http://example.com/"_qs});
    ASSERT_FALSE(conversation.links().empty());
    enter(u"/refresh"_qs);
    EXPECT_EQ(view.text(), u"\r\n"_qs);
    EXPECT_TRUE(conversation.links().empty());

    surface.focused.clear();
    markShown();
    enter(u"/whatever"_qs);
    EXPECT_EQ(shown(), QStringList{t(texts::kUnrecognised)});
    EXPECT_EQ(surface.focused, u"one"_qs);
    EXPECT_TRUE(endpoint().sent().isEmpty());
}

TEST_F(CommandTableTest, FixedAloneReleasesTheTargetAndTakesItsPrefixOut) {
    markShown();
    enter(u"/fixed"_qs);
    EXPECT_EQ(shown(), QStringList{t(texts::kFixAlreadyReleased)});

    writeIni("[Settings]\r\npFixed=4\r\n");
    surface.multiLine = true;
    surface.setText(InputBox::MultiLine, u"/p 4 hello"_qs);
    markShown();
    enter(u"/fixed"_qs);
    EXPECT_EQ(shown(), QStringList{t(texts::kFixReleased)});
    EXPECT_EQ(settings.read(client_settings::kFixedTarget, -1), 0);
    EXPECT_EQ(surface.text(InputBox::MultiLine), u"hello"_qs);
    EXPECT_EQ(surface.caret(InputBox::MultiLine), 5);
    EXPECT_TRUE(surface.titleFree);
    EXPECT_EQ(surface.titleStatusShown, 1);
}

TEST_F(CommandTableTest, DisconnectClosesTheConnectionAndEmptiesTheList) {
    connectWithThreeSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 3));
    enter(u"/disconnect"_qs);
    EXPECT_EQ(endpoint().state(), SocketState::Closed);
    EXPECT_TRUE(shown().contains(u"*** 切断しました ***"_qs));
    EXPECT_TRUE(connection.roster().rows().isEmpty());
    EXPECT_FALSE(surface.listVisible);
    EXPECT_EQ(settings.read(client_settings::kFixedTarget, -1), 0);
    EXPECT_EQ(surface.text(InputBox::OneLine), QString()) << "no prefix once released";
}

}  // namespace
}  // namespace voxen::testing

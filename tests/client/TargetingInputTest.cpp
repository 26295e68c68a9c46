// Targeting and "/log" through the input line: the Enter dispatcher and the Ctrl keys over the
// real connection on a fake endpoint.
#include "client/input/InputTexts.h"
#include "tests/client/InputFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

namespace texts = input_texts;

constexpr auto kShift = Qt::ShiftModifier;
constexpr auto kCtrl = Qt::ControlModifier;
constexpr auto kKeypad = Qt::KeypadModifier;

QString fixedTo(int slot) {
    return u"プライベートメッセージをソケット"_qs + QString::number(slot) + u"で固定しました"_qs;
}

class TargetingInputTest : public InputFixture {
protected:
    // Slots 1 to 12 taken but for the free slots 2 and 5.
    void connectWithTwelveSlots() {
        QByteArray dump;
        for (int slot = 1; slot <= 12; ++slot) {
            const QByteArray number = QByteArray::number(slot);
            const bool free = slot == 2 || slot == 5;
            dump += "\r\ncom;" + number +
                    (free ? QByteArray("; Listen ;") : ";127.0.0." + number + ";P" + number) +
                    "\r\n";
        }
        connectWithRoster(dump);
    }
    int fixed() const { return settings.read(client_settings::kFixedTarget, -1); }
    void type(const QString& text) {
        surface.setText(InputBox::OneLine, text);
        surface.setCaret(InputBox::OneLine, static_cast<int>(text.size()));
    }
    // Typed at the caret of the one-line box, as keys would, then Enter.
    void typeOn(const QString& text) {
        QString now = surface.text(InputBox::OneLine);
        now.insert(surface.caret(InputBox::OneLine), text);
        surface.setText(InputBox::OneLine, now);
        dispatcher.dispatch();
    }
};

struct ShortcutKey {
    const char* what;
    int key;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode;  // X keycode; 0 where the platform gives none
    int slot;
};

TEST_F(TargetingInputTest, CtrlWithADigitKeyFixesItsSlotAndShiftAddsTen) {
    connectWithTwelveSlots();
    const ShortcutKey cases[] = {
        {"Ctrl+4", Qt::Key_4, kCtrl, 13, 4},
        {"Ctrl+0", Qt::Key_0, kCtrl, 19, 10},
        {"Ctrl+Shift+2", Qt::Key_At, kCtrl | kShift, 11, 12},
        {"Ctrl+Shift+1", Qt::Key_Exclam, kCtrl | kShift, 10, 11},
        {"Ctrl+keypad 7", Qt::Key_7, kCtrl | kKeypad, 79, 7},
        {"Ctrl+keypad 0", Qt::Key_0, kCtrl | kKeypad, 90, 10},
        {"Ctrl+1 without a physical key", Qt::Key_1, kCtrl, 0, 1},
    };
    for (const ShortcutKey& c : cases) {
        SCOPED_TRACE(c.what);
        type(u"/p 2 hello"_qs);
        markShown();
        EXPECT_TRUE(keys.keyPressed(InputBox::OneLine, KeyStroke{c.key, c.modifiers, c.scanCode}));
        EXPECT_EQ(fixed(), c.slot);
        EXPECT_EQ(shown(), QStringList{fixedTo(c.slot)});
        const QString expected = u"/p "_qs + QString::number(c.slot) + u" hello"_qs;
        EXPECT_EQ(surface.text(InputBox::OneLine), expected);
        EXPECT_EQ(surface.caret(InputBox::OneLine), expected.size());
    }
    EXPECT_TRUE(endpoint().sent().isEmpty()) << "fixing sends nothing";
}

TEST_F(TargetingInputTest, AShortcutForAFreeSlotKeepsThePrefixTheTitleStillShows) {
    connectWithTwelveSlots();
    type(u"hi"_qs);
    keys.keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_3, kCtrl, 12});
    ASSERT_EQ(surface.text(InputBox::OneLine), u"/p 3 hi"_qs);
    markShown();
    keys.keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_Home, kCtrl | kShift | kKeypad, 79});
    EXPECT_EQ(shown(), QStringList{texts::kNoSuchSocket.toString()}) << "slot 17";
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 3 hi"_qs);
    EXPECT_EQ(fixed(), 3);
}

TEST_F(TargetingInputTest, FixingByCommandSendsTheVeryNextLineToTheTarget) {
    connectWithTwelveSlots();
    enter(u"/fixed 3"_qs);
    EXPECT_EQ(shown(), QStringList{fixedTo(3)});
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 3 "_qs);
    EXPECT_EQ(surface.caret(InputBox::OneLine), 5);
    EXPECT_FALSE(surface.titleFree);

    typeOn(u"hello"_qs);
    EXPECT_EQ(endpoint().sent(), QList<QByteArray>{"pri;3;hello"});
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 3 "_qs);
    EXPECT_EQ(surface.caret(InputBox::OneLine), 5);
    enter(u"/p 3 again"_qs);
    EXPECT_EQ(endpoint().sent().back(), "pri;3;again");
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 3 "_qs);

    markShown();
    enter(u"/fixed 2"_qs);
    EXPECT_EQ(shown(), QStringList{texts::kNoSuchSocket.toString()});
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/fixed 2"_qs);
    EXPECT_EQ(fixed(), 3);

    markShown();
    enter(u"/fixed 0"_qs);
    EXPECT_EQ(shown(), QStringList{texts::kFixReleased.toString()});
    EXPECT_EQ(fixed(), 0);
    markShown();
    enter(u"/fixed"_qs);
    EXPECT_EQ(shown(), QStringList{texts::kFixAlreadyReleased.toString()});
}

TEST_F(TargetingInputTest, FixingByCommandFromTheMultiLineBoxLeavesThePrefixThere) {
    connectWithTwelveSlots();
    surface.multiLine = true;  // the multi-line box handed "/fixed 4" over and was emptied
    enter(u"/fixed 4"_qs);
    EXPECT_EQ(fixed(), 4);
    EXPECT_EQ(surface.text(InputBox::MultiLine), u"/p 4 "_qs);
    EXPECT_EQ(surface.caret(InputBox::MultiLine), 5);
}

// What a command does alone and after the prefix of the fixed target: the same, nothing sent.
TEST_F(TargetingInputTest, ACommandAfterThePrefixRunsAsIfTypedAlone) {
    connectWithTwelveSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 3));
    for (const QString& command : {u"/state"_qs, u"/?"_qs, u"/nothing"_qs, u"/"_qs, u"/log"_qs,
                                   u"/help"_qs, u"/color 2"_qs, u"/log 2000.01.01"_qs}) {
        SCOPED_TRACE(command.toStdString());
        struct Outcome {
            QStringList shown;
            std::vector<QUrl> opened;
            std::vector<QUrl> helpPages;
            QStringList questions;
            QByteArray colourFile;
        };
        const auto runTyped = [&](const QString& text) {
            endpoint().clearSent();
            desktop.opened.clear();
            desktop.helpPages.clear();
            question.texts.clear();
            QFile::remove(colourPath());
            markShown();
            type(text);
            dispatcher.dispatch();
            EXPECT_TRUE(endpoint().sent().isEmpty());
            EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 3 "_qs);
            EXPECT_EQ(surface.caret(InputBox::OneLine), 5);
            return Outcome{shown(), desktop.opened, desktop.helpPages, question.texts,
                           fileBytes(colourPath())};
        };
        const Outcome alone = runTyped(command);
        const Outcome prefixed = runTyped(u"/p 3 "_qs + command);
        EXPECT_FALSE(alone.shown.isEmpty() && alone.opened.empty() && alone.helpPages.empty() &&
                     alone.questions.isEmpty() && alone.colourFile.isEmpty())
            << "the command does something to compare";
        EXPECT_EQ(prefixed.shown, alone.shown);
        EXPECT_EQ(prefixed.opened, alone.opened);
        EXPECT_EQ(prefixed.helpPages, alone.helpPages);
        EXPECT_EQ(prefixed.questions, alone.questions);
        EXPECT_EQ(prefixed.colourFile, alone.colourFile);
    }
}

struct AfterPrefixCase {
    QString typed;
    QList<QByteArray> sent;
    QStringList shown;
    QString left;  // in the one-line box afterwards
    int fixedAfter;
};

TEST_F(TargetingInputTest, WhatFollowsAValidPrefixDecidesBetweenACommandAndAPrivateLine) {
    connectWithTwelveSlots();  // 2 and 5 free
    const QString released = texts::kFixReleased.toString();
    const AfterPrefixCase cases[] = {
        {u"/p 3 hello"_qs, {"pri;3;hello"}, {}, u"/p 3 "_qs, 3},
        {u"/p 3 /p 4 text"_qs, {"pri;4;text"}, {}, u"/p 3 "_qs, 3},
        {u"/p 3 /p 4 /?"_qs, {}, {kCommandListReply.toString()}, u"/p 3 "_qs, 3},
        {u"/p 03 /?"_qs, {}, {kCommandListReply.toString()}, u"/p 3 "_qs, 3},
        {u"/p 3  /?"_qs, {"pri;3; /?"}, {}, u"/p 3 "_qs, 3},
        {u"/p 21 /?"_qs, {}, {texts::kNoSuchSocket.toString()}, u"/p 3 "_qs, 3},
        {u"/p 0 /?"_qs, {}, {texts::kInvalidCommand.toString()}, QString(), 3},
        {u"/p 3 /p 0 x"_qs, {}, {texts::kInvalidCommand.toString()}, QString(), 3},
        {u"/p 3 /fixed 4"_qs, {}, {fixedTo(4)}, u"/p 4 "_qs, 4},
        {u"/p 3 /fixed 2"_qs, {}, {texts::kNoSuchSocket.toString()}, u"/p 3 /fixed 2"_qs, 3},
        {u"/p 3 /fixed"_qs, {}, {released}, QString(), 0},
        {u"/p 3 /fixed 0"_qs, {}, {released}, u"/fixed 0"_qs, 0},
        {u"/p 3 /color x"_qs, {}, {}, u"/p 3 /color x"_qs, 3},
    };
    for (const AfterPrefixCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 3));
        endpoint().clearSent();
        markShown();
        type(c.typed);
        dispatcher.dispatch();
        EXPECT_EQ(endpoint().sent(), c.sent);
        EXPECT_EQ(shown(), c.shown);
        EXPECT_EQ(surface.text(InputBox::OneLine), c.left);
        EXPECT_EQ(fixed(), c.fixedAfter);
    }
}

TEST_F(TargetingInputTest, ACommandAfterAPrefixRunsFromTheMultiLineBoxAndWithoutAFixedTarget) {
    connectWithTwelveSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 3));
    surface.multiLine = true;  // handed over
    enter(u"/p 3 /?"_qs);
    EXPECT_TRUE(endpoint().sent().isEmpty());
    EXPECT_EQ(shown(), QStringList{kCommandListReply.toString()});
    EXPECT_EQ(surface.text(InputBox::MultiLine), u"/p 3 "_qs);
    EXPECT_EQ(surface.caret(InputBox::MultiLine), 5);

    // A prefix put in by the list, with nothing fixed: the refill leaves no prefix.
    surface.multiLine = false;
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 0));
    markShown();
    enter(u"/p 4 /?"_qs);
    EXPECT_TRUE(endpoint().sent().isEmpty());
    EXPECT_EQ(shown(), QStringList{kCommandListReply.toString()});
    EXPECT_EQ(surface.text(InputBox::OneLine), QString());
}

TEST_F(TargetingInputTest, DisconnectAndExitAfterThePrefixRunToo) {
    connectWithTwelveSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 3));
    enter(u"/p 3 /disconnect"_qs);
    EXPECT_TRUE(endpoint().sent().isEmpty());
    EXPECT_EQ(endpoint().state(), SocketState::Closed);
    EXPECT_EQ(fixed(), 0);
    EXPECT_EQ(surface.text(InputBox::OneLine), QString());

    enter(u"/p 3 /exit"_qs);
    EXPECT_EQ(surface.exits, 1);
}

TEST_F(TargetingInputTest, CtrlJAndCtrlNTakeThePrefixOut) {
    connectWithTwelveSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 4));
    type(u"/p 4 hello"_qs);
    keys.keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_N, kCtrl});
    EXPECT_EQ(fixed(), 0);
    EXPECT_EQ(surface.text(InputBox::OneLine), u"hello"_qs);
    EXPECT_TRUE(surface.titleFree);

    type(u"/p 4 hello"_qs);
    keys.keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_J, kCtrl});
    EXPECT_EQ(surface.text(InputBox::OneLine), u"hello"_qs);
    keys.keyPressed(InputBox::OneLine, KeyStroke{Qt::Key_J, kCtrl});
    EXPECT_EQ(surface.text(InputBox::OneLine), QString());
}

TEST_F(TargetingInputTest, LogCommandsOpenThroughTheDesktopAndRefillTheInput) {
    connectWithTwelveSlots();
    ASSERT_TRUE(settings.write(client_settings::kFixedTarget, 4));
    const QUrl folder = QUrl::fromLocalFile(dir.path());

    enter(u"/log"_qs);
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{folder});
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 4 "_qs);

    desktop.opened.clear();
    question.answer = true;
    enter(u"/log nosuchday"_qs);
    EXPECT_EQ(
        question.texts,
        QStringList{u"Error(2):ファイルが見つかりません\r\nカレントフォルダを開きますか？"_qs});
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{folder});
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 4 "_qs);

    desktop.opened.clear();
    question.answer = false;
    enter(u"/log "_qs);
    EXPECT_EQ(question.texts.back(),
              u"Error(-1):ファイルが指定されてません\r\nカレントフォルダを開きますか？"_qs);
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_EQ(surface.text(InputBox::OneLine), u"/p 4 "_qs);

    QFile day(QDir(dir.path()).filePath(u"2000.03.07.txt"_qs));
    ASSERT_TRUE(day.open(QIODevice::WriteOnly));
    day.close();
    enter(u"/log 2000.03.07"_qs);
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl::fromLocalFile(day.fileName())});
    EXPECT_EQ(question.texts.size(), 2);
}

}  // namespace
}  // namespace voxen::testing

// Fixing and releasing the private target over a temporary settings file and plain input boxes.
#include "client/ClientTexts.h"
#include "client/targeting/FixedTargeting.h"

#include "client/input/InputTexts.h"
#include "client/settings/ClientSettings.h"
#include "client/targeting/TargetPrefix.h"
#include "client/targeting/TargetingPorts.h"
#include "tests/client/FakeInputSurface.h"
#include "tests/support/FileSizeLimit.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voxen::testing {
namespace {

namespace texts = input_texts;

QString fixedTo(int slot) {
    return u"プライベートメッセージをソケット"_qs + QString::number(slot) + u"で固定しました"_qs;
}
const QString kReleased = texts::kFixReleased.toString();
const QString kAlreadyReleased = texts::kFixAlreadyReleased.toString();
const QString kNoSuchSocket = texts::kNoSuchSocket.toString();
const QString kSaveFailed = client_texts::kSaveFailed.toString();

class FakePorts final : public TargetingPorts {
public:
    bool isSlotOpen(int slot) const override { return open.contains(slot); }
    void showNotice(QStringView text) override { notices.append(text.toString()); }

    QSet<int> open{1, 3, 4, 7, 10, 12, 20};
    QStringList notices;
};

// A fresh client: slots 1, 3, 4, 7, 10, 12 and 20 taken, nothing fixed, the title free.
struct Rig {
    Rig() {
        surface.titleFree = true;
        storeFixed(0);
    }

    void storeFixed(int slot) {
        QFile file(dir.filePath(u"vxc.ini"_qs));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Settings]\r\npFixed=" + QByteArray::number(slot) + "\r\n");
    }
    int fixed() const { return settings.read(client_settings::kFixedTarget, -1); }
    void type(InputBox box, const QString& text, int caret) {
        surface.setText(box, text);
        surface.setCaret(box, caret);
    }
    QString oneLine() const { return surface.text(InputBox::OneLine); }

    QTemporaryDir dir;
    ClientSettings settings{ProfileFile(dir.filePath(u"vxc.ini"_qs))};
    FakeInputSurface surface;
    FakePorts ports;
    FixedTargeting targeting{settings, surface, surface, ports};
};

struct CommandCase {
    QString number;  // after "/fixed "
    int fixedBefore;
    int fixedAfter;
    QStringList notices;
    bool prefixed;  // the command gave way to the prefix of the slot fixed
    bool fixOk;
};

TEST(FixedTargetingTest, TheCommandFixesAnOpenSlotAndReleasesForAnythingButDigits) {
    const CommandCase cases[] = {
        {u"3"_qs, 0, 3, {fixedTo(3)}, true, true},
        {u"003"_qs, 4, 3, {fixedTo(3)}, true, true},
        {u"20"_qs, 0, 20, {fixedTo(20)}, true, true},
        {u"2"_qs, 4, 4, {kNoSuchSocket}, false, false},   // a free row
        {u"21"_qs, 0, 0, {kNoSuchSocket}, false, false},  // no row
        {u"99999999999999999999"_qs, 0, 0, {kNoSuchSocket}, false, false},
        {u"0"_qs, 4, 0, {kReleased}, false, true},
        {u"00"_qs, 4, 0, {kReleased}, false, true},
        {u"-3"_qs, 4, 0, {kReleased}, false, true},
        {u"+3"_qs, 4, 0, {kReleased}, false, true},
        {u"3.0"_qs, 4, 0, {kReleased}, false, true},
        {u"3 "_qs, 4, 0, {kReleased}, false, true},
        {u"\uFF13"_qs, 4, 0, {kReleased}, false, true},  // a full-width digit
        {u"x"_qs, 4, 0, {kReleased}, false, true},
        {u""_qs, 4, 0, {kReleased}, false, true},
        {u"x"_qs, 0, 0, {kAlreadyReleased}, false, true},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.number.toStdString() + " fixed before " + std::to_string(c.fixedBefore));
        Rig rig;
        rig.storeFixed(c.fixedBefore);
        const QString typed = u"/fixed "_qs + c.number;
        rig.type(InputBox::OneLine, typed, static_cast<int>(typed.size()));
        rig.targeting.fixByCommand(c.number);
        EXPECT_EQ(rig.fixed(), c.fixedAfter);
        EXPECT_EQ(rig.ports.notices, c.notices);
        const QString left = c.prefixed ? target_prefix::of(c.fixedAfter) : typed;
        EXPECT_EQ(rig.oneLine(), left);
        EXPECT_EQ(rig.surface.caret(InputBox::OneLine), left.size());
        EXPECT_EQ(rig.targeting.fixOk(), c.fixOk);
    }
}

TEST(FixedTargetingTest, FixingLeavesOnlyThePrefixInTheBoxInUseAndPutsTheStatusInTheTitle) {
    Rig rig;
    rig.surface.multiLine = true;
    rig.type(InputBox::MultiLine, u"draft"_qs, 5);
    rig.type(InputBox::OneLine, u"/fixed 3"_qs, 8);
    rig.targeting.fixByCommand(u"3");
    EXPECT_EQ(rig.surface.text(InputBox::MultiLine), u"/p 3 "_qs);
    EXPECT_EQ(rig.surface.caret(InputBox::MultiLine), 5);
    EXPECT_FALSE(rig.surface.titleFree);
    EXPECT_EQ(rig.surface.titleStatusShown, 1);

    rig.ports.open.remove(12);
    rig.targeting.fixByCommand(u"12");
    EXPECT_FALSE(rig.surface.titleFree) << "the title keeps showing slot 3";
    EXPECT_EQ(rig.surface.titleStatusShown, 1);
    EXPECT_EQ(rig.fixed(), 3);
}

TEST(FixedTargetingTest, ReleasingTakesThePrefixOutOfTheBoxInUseAndFreesTheTitle) {
    Rig rig;
    rig.storeFixed(4);
    rig.surface.titleFree = false;
    rig.type(InputBox::OneLine, u"/p 4 hello"_qs, 10);
    rig.targeting.release();
    EXPECT_EQ(rig.fixed(), 0);
    EXPECT_EQ(rig.ports.notices, QStringList{kReleased});
    EXPECT_EQ(rig.oneLine(), u"hello"_qs);
    EXPECT_EQ(rig.surface.caret(InputBox::OneLine), 5);
    EXPECT_TRUE(rig.surface.titleFree);
    EXPECT_EQ(rig.surface.titleStatusShown, 1);

    rig.surface.multiLine = true;
    rig.type(InputBox::MultiLine, u"/p 12 a\r\nb"_qs, 2);
    rig.storeFixed(12);
    rig.targeting.release();
    EXPECT_EQ(rig.surface.text(InputBox::MultiLine), u"a\r\nb"_qs);
    EXPECT_EQ(rig.surface.caret(InputBox::MultiLine), 0);

    rig.ports.notices.clear();
    rig.type(InputBox::MultiLine, u"/p 12 a"_qs, 7);
    rig.targeting.release();
    EXPECT_EQ(rig.ports.notices, QStringList{kAlreadyReleased});
    EXPECT_EQ(rig.surface.text(InputBox::MultiLine), u"/p 12 a"_qs) << "nothing else changes";
    EXPECT_EQ(rig.surface.titleStatusShown, 2);
}

struct ShortcutCase {
    const char* what;
    int slot;
    QString text;
    int caret;
    QString expectedText;
    int expectedCaret;
    int fixedAfter;
    QStringList notices;
};

TEST(FixedTargetingTest, AShortcutFixesItsSlotAndTheBoxTakesItsPrefixInPlaceOfAnyOther) {
    const ShortcutCase cases[] = {
        {"a prefix replaced", 4, u"/p 2 hello"_qs, 10, u"/p 4 hello"_qs, 10, 4, {fixedTo(4)}},
        {"no prefix before", 12, u"hello"_qs, 2, u"/p 12 hello"_qs, 8, 12, {fixedTo(12)}},
        {"empty box", 7, u""_qs, 0, u"/p 7 "_qs, 5, 7, {fixedTo(7)}},
        {"caret in the old prefix", 10, u"/p 20 x"_qs, 3, u"/p 10 x"_qs, 6, 10, {fixedTo(10)}},
        {"a free slot strips", 2, u"/p 4 hello"_qs, 10, u"hello"_qs, 5, 0, {kNoSuchSocket}},
        {"text kept", 5, u"/fixed x"_qs, 8, u"/fixed x"_qs, 8, 0, {kNoSuchSocket}},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const InputBox box : {InputBox::OneLine, InputBox::MultiLine}) {
            Rig rig;
            rig.surface.multiLine = box == InputBox::MultiLine;
            rig.type(box, c.text, c.caret);
            rig.targeting.fixByShortcut(c.slot, box);
            EXPECT_EQ(rig.surface.text(box), c.expectedText);
            EXPECT_EQ(rig.surface.caret(box), c.expectedCaret);
            EXPECT_EQ(rig.fixed(), c.fixedAfter);
            EXPECT_EQ(rig.ports.notices, c.notices);
        }
    }
}

TEST(FixedTargetingTest, AFailedShortcutBringsBackTheLastShortcutsPrefixWhileTheTitleShowsIt) {
    Rig rig;
    rig.type(InputBox::OneLine, u"hello"_qs, 5);
    rig.targeting.fixByShortcut(3, InputBox::OneLine);
    ASSERT_EQ(rig.oneLine(), u"/p 3 hello"_qs);
    EXPECT_EQ(rig.targeting.lastShortcutSlot(), 3);

    rig.targeting.fixByShortcut(2, InputBox::OneLine);  // slot 2 is free
    EXPECT_EQ(rig.oneLine(), u"/p 3 hello"_qs);
    EXPECT_EQ(rig.surface.caret(InputBox::OneLine), 10);
    EXPECT_TRUE(rig.targeting.fixOk()) << "set again";
    EXPECT_EQ(rig.fixed(), 3);
    EXPECT_EQ(rig.targeting.lastShortcutSlot(), 3);

    // Once the title is free again, a failure leaves the text without any prefix.
    rig.targeting.release();
    rig.type(InputBox::OneLine, u"/p 3 hello"_qs, 10);
    rig.targeting.fixByShortcut(2, InputBox::OneLine);
    EXPECT_EQ(rig.oneLine(), u"hello"_qs);
    EXPECT_FALSE(rig.targeting.fixOk());
}

TEST(FixedTargetingTest, AFailedShortcutWithoutAnEarlierShortcutLeavesTheTextAlone) {
    Rig rig;
    rig.type(InputBox::OneLine, u"/fixed 4"_qs, 8);
    rig.targeting.fixByCommand(u"4");  // the title shows slot 4, but not from a shortcut
    rig.type(InputBox::OneLine, u"/p 4 hi"_qs, 7);
    rig.targeting.fixByShortcut(5, InputBox::OneLine);
    EXPECT_EQ(rig.oneLine(), u"hi"_qs);
    EXPECT_FALSE(rig.targeting.fixOk());
    EXPECT_EQ(rig.fixed(), 4);
}

TEST(FixedTargetingTest, AFixingOrReleasingThatCannotBeSavedChangesNothing) {
    const auto attempts = {
        std::pair{"command", +[](FixedTargeting& t) { t.fixByCommand(u"3"); }},
        std::pair{"release", +[](FixedTargeting& t) { t.release(); }},
        std::pair{"shortcut", +[](FixedTargeting& t) { t.fixByShortcut(3, InputBox::OneLine); }},
    };
    for (const auto& [what, attempt] : attempts) {
        SCOPED_TRACE(what);
        Rig rig;
        rig.storeFixed(4);
        rig.type(InputBox::OneLine, u"/p 4 hello"_qs, 7);
        rig.targeting.fixByShortcut(2, InputBox::OneLine);  // clears the fix-ok flag
        rig.type(InputBox::OneLine, u"/p 4 hello"_qs, 7);
        rig.ports.notices.clear();
        const bool titleFree = rig.surface.titleFree;
        {
            FileSizeLimit limit(1);
            ASSERT_TRUE(limit.ok());
            attempt(rig.targeting);
        }
        EXPECT_EQ(rig.ports.notices, QStringList{kSaveFailed});
        EXPECT_EQ(rig.fixed(), 4);
        EXPECT_EQ(rig.oneLine(), u"/p 4 hello"_qs);
        EXPECT_EQ(rig.surface.caret(InputBox::OneLine), 7);
        EXPECT_EQ(rig.surface.titleFree, titleFree);
        EXPECT_EQ(rig.surface.titleStatusShown, 0);
        EXPECT_FALSE(rig.targeting.fixOk());
        EXPECT_EQ(rig.targeting.lastShortcutSlot(), 0);
    }
}

TEST(FixedTargetingTest, CtrlJTakesThePrefixOutOrEmptiesTheBox) {
    Rig rig;
    rig.type(InputBox::OneLine, u"/p 4 hello"_qs, 10);
    rig.targeting.removePrefix(InputBox::OneLine);
    EXPECT_EQ(rig.oneLine(), u"hello"_qs);
    EXPECT_EQ(rig.surface.caret(InputBox::OneLine), 5);
    rig.targeting.removePrefix(InputBox::OneLine);
    EXPECT_EQ(rig.oneLine(), QString());

    rig.type(InputBox::MultiLine, u"/p 12 a\r\nb"_qs, 10);
    rig.targeting.removePrefix(InputBox::MultiLine);
    EXPECT_EQ(rig.surface.text(InputBox::MultiLine), u"a\r\nb"_qs);
    EXPECT_EQ(rig.surface.caret(InputBox::MultiLine), 4);
    EXPECT_EQ(rig.oneLine(), QString()) << "only the box typed in";
}

}  // namespace
}  // namespace voxen::testing

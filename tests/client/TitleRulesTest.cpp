// The main window's title through sequences of events, as the user meets them.
#include "client/title/TitleRules.h"
#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <vector>

namespace voxen {
namespace {

constexpr QStringView kPrompt =
    u"Voxen - Client ([Host[:Port[:HandleName]]]を入力後Enterで接続 []内省略可)";
constexpr QStringView kPlain = u"Voxen - Client";
constexpr QStringView kTyping = u"Voxen - Client Ctrl+Mで1行入力 Shift+Enterで送信";
constexpr QStringView kOneLineHint = u"Ctrl+Mで複数行入力 Enterで送信";
constexpr QStringView kOneLineHintTitle = u"Voxen - Client (Ctrl+Mで複数行入力 Enterで送信)";
constexpr QStringView kOver150 =
    u"Voxen - Client ***テキストが150文字を超えています 150文字以降の文字列は無視されます***";
constexpr QStringView kFixed3 =
    u"Voxen - Client ***プライベートメッセージをソケット3で固定しています***";

enum class Event {
    Hint,       // the pointer over, or the focus in, the one-line box
    Status,     // ShowTitleStatus
    Typed,      // the multi-line text changed
    Fixed,      // a fixing: the flag cleared, then the status
    Released,   // a release: the flag set, then the status
    Connected,  // the plain title with a free flag
};

struct Step {
    Event event;
    TitleFacts facts;
    QStringView title;  // expected afterwards
    bool free;          // expected afterwards
};

TitleFacts connected(qsizetype length, int fixed = 0, bool hints = true, int limit = 150) {
    return {false, hints, fixed, length, limit};
}

TitleFacts closed(qsizetype length = 0, int fixed = 0, bool hints = true) {
    return {true, hints, fixed, length, 150};
}

void run(const std::vector<Step>& steps) {
    TitleRules rules;
    QString title = rules.shown();
    EXPECT_EQ(title, kPrompt) << "at the start";
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << ++number);
        std::optional<QString> changed;
        switch (step.event) {
            case Event::Hint:
                changed = rules.showHint(step.facts, kOneLineHint);
                break;
            case Event::Status:
                changed = rules.showStatus(step.facts);
                break;
            case Event::Typed:
                changed = rules.multiLineChanged(step.facts);
                break;
            case Event::Fixed:
                rules.setFree(false);
                changed = rules.showStatus(step.facts);
                break;
            case Event::Released:
                rules.setFree(true);
                changed = rules.showStatus(step.facts);
                break;
            case Event::Connected:
                changed = rules.showFree(FreeTitle::Plain);
                break;
        }
        if (changed) {
            EXPECT_NE(*changed, title) << "an unchanged title is not set again";
            title = *changed;
        }
        EXPECT_EQ(title, step.title);
        EXPECT_EQ(rules.shown(), step.title);
        EXPECT_EQ(rules.isFree(), step.free);
    }
}

TEST(TitleRules, TheLengthWarningComesAtTheFirstCharacterBeyondTheLimitAndGoesWithIt) {
    run({
        {Event::Connected, connected(0), kPlain, true},
        {Event::Typed, connected(150), kTyping, true},
        {Event::Typed, connected(151), kOver150, false},
        {Event::Typed, connected(152), kOver150, false},
        {Event::Typed, connected(150), kPlain, true},
        {Event::Typed, connected(149), kTyping, true},
        {Event::Hint, connected(149), kOneLineHintTitle, true},
    });
}

TEST(TitleRules, WithHintsOffTypingKeepsThePlainTitleAndTheWarningStillComes) {
    run({
        {Event::Connected, connected(0, 0, false), kPlain, true},
        {Event::Typed, connected(10, 0, false), kPlain, true},
        {Event::Hint, connected(10, 0, false), kPlain, true},
        {Event::Typed, connected(151, 0, false), kOver150, false},
        {Event::Typed, connected(3, 0, false), kPlain, true},
    });
}

TEST(TitleRules, TheFixedTargetOutranksTheWarningAndHintsUntilItIsReleased) {
    run({
        {Event::Connected, connected(0), kPlain, true},
        {Event::Fixed, connected(0, 3), kFixed3, false},
        {Event::Hint, connected(0, 3), kFixed3, false},
        {Event::Typed, connected(200, 3), kFixed3, false},
        {Event::Status, connected(200, 3), kFixed3, false},
        {Event::Released, connected(200), kOver150, false},
        {Event::Typed, connected(20), kPlain, true},
        {Event::Fixed, connected(20, 3), kFixed3, false},
        {Event::Released, connected(20), kPlain, true},
        {Event::Hint, connected(20), kOneLineHintTitle, true},
    });
}

TEST(TitleRules, AStatusStaysUntilItsConditionIsGoneAndTheFlagIsSetAgain) {
    run({
        {Event::Connected, connected(0), kPlain, true},
        {Event::Typed, connected(151), kOver150, false},
        // Still clear: the status is recomputed, not dropped for a hint.
        {Event::Hint, connected(151), kOver150, false},
        {Event::Status, connected(151), kOver150, false},
        // The one-line box holds no length warning of its own.
        {Event::Status, connected(0), kOver150, false},
        {Event::Typed, connected(0), kPlain, true},
    });
}

TEST(TitleRules, TheHintSettingTurnedOffPutsThePlainTitleBack) {
    run({
        {Event::Connected, connected(0), kPlain, true},
        {Event::Hint, connected(0), kOneLineHintTitle, true},
        {Event::Status, connected(0, 0, false), kPlain, true},
        {Event::Hint, connected(0, 0, false), kPlain, true},
    });
}

TEST(TitleRules, WhileClosedEveryHintAsksForAConnectLineAndNoStatusIsShown) {
    run({
        {Event::Hint, closed(), kPrompt, true},
        {Event::Typed, closed(500), kPrompt, true},
        {Event::Status, closed(500, 3), kPrompt, true},
        {Event::Hint, closed(0, 0, false), kPrompt, true},
    });
    // A hint left in the title from the connection becomes the prompt.
    run({
        {Event::Connected, connected(0), kPlain, true},
        {Event::Hint, connected(0), kOneLineHintTitle, true},
        {Event::Hint, closed(0, 3, false), kPrompt, true},
    });
}

TEST(TitleRules, NoReceivedLimitMeansNoWarningHoweverLongTheText) {
    run({
        {Event::Connected, connected(0, 0, true, 0), kPlain, true},
        {Event::Typed, connected(100000, 0, true, 0), kTyping, true},
        {Event::Status, connected(100000, 0, true, 0), kPlain, true},
    });
}

}  // namespace
}  // namespace voxen

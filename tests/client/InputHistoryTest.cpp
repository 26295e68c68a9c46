#include "client/input/InputHistory.h"

#include <gtest/gtest.h>

namespace voxen {
namespace {

InputHistory historyOf(int count) {
    InputHistory history;
    for (int i = 1; i <= count; ++i) {
        history.record(QStringLiteral("line %1").arg(i));
    }
    return history;
}

TEST(InputHistoryTest, AnEmptyHistoryTakesNoStep) {
    InputHistory history;
    EXPECT_EQ(history.stepBack(), std::nullopt);
    EXPECT_EQ(history.stepForward(), std::nullopt);
}

TEST(InputHistoryTest, TheEleventhLinePushesOutTheFirst) {
    InputHistory history = historyOf(11);
    ASSERT_EQ(history.lines().size(), InputHistory::kCapacity);
    EXPECT_EQ(history.lines().front(), QStringLiteral("line 2"));
    EXPECT_EQ(history.lines().back(), QStringLiteral("line 11"));
}

TEST(InputHistoryTest, StepsBackStopAtTheOldestAndForwardEndsEmptyAfterTheNewest) {
    InputHistory history = historyOf(11);
    std::optional<QString> shown;
    for (int i = 0; i < 11; ++i) {
        shown = history.stepBack();
    }
    EXPECT_EQ(shown, QStringLiteral("line 2"));
    EXPECT_EQ(history.cursor(), 0);
    EXPECT_EQ(history.stepForward(), QStringLiteral("line 3"));
    for (int i = 0; i < 20; ++i) {
        shown = history.stepForward();
    }
    EXPECT_EQ(shown, QString());
    EXPECT_EQ(history.cursor(), 10);
}

TEST(InputHistoryTest, TheFirstStepDownFromTheNewestGivesAnEmptyText) {
    InputHistory history = historyOf(3);
    EXPECT_EQ(history.stepForward(), QString());
    EXPECT_EQ(history.stepBack(), QStringLiteral("line 3"));
}

TEST(InputHistoryTest, ARestartBeginsTheNextWalkAtTheNewestLine) {
    InputHistory history = historyOf(5);
    history.stepBack();
    history.stepBack();
    EXPECT_EQ(history.stepBack(), QStringLiteral("line 3"));
    EXPECT_EQ(history.stepBack(), QStringLiteral("line 2"));  // no restart: the walk goes on
    history.restart();
    EXPECT_EQ(history.stepBack(), QStringLiteral("line 5"));
}

}  // namespace
}  // namespace voxen

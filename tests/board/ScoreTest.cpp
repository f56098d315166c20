/*
 * Pins down the scoring rules, the statistics record, the season limits and the debug log line.
 * Most tests run small tables of inputs and expected results through static functions, so they
 * need no board or scene. The record test depends on the wall clock and therefore allows a second
 * of drift, and the log test swaps the global log sink for a moment.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "game/board/ArcadeStatistics.h"
#include "game/board/ClassicalStatistics.h"
#include "game/board/PuzzleStatistics.h"
#include "game/board/StatisticsData.h"
#include "game/levels/Season.h"
#include "game/util/U.h"

namespace {

TEST(ScoreTest, JumpFallAndComboTables) {
    // The first three bubbles give 100 each, and from the third on bubble n gives 100 * (n - 2),
    // so the tenth gives 800. All three modes must agree.
    const int jump[][2] = {{1, 100}, {2, 100}, {3, 100}, {4, 200}, {5, 300},
                           {6, 400}, {7, 500}, {8, 600}, {10, 800}};
    for (const auto& row : jump) {
        EXPECT_EQ(ClassicalStatistics::countJumpScore(row[0]), row[1]) << row[0];
        EXPECT_EQ(PuzzleStatistics::countJumpScore(row[0]), row[1]);
        EXPECT_EQ(ArcadeStatistics::countJumpScore(row[0]), row[1]);
    }
    const int fall[][2] = {{1, 50}, {2, 100}, {5, 250}};
    for (const auto& row : fall) {
        EXPECT_EQ(ClassicalStatistics::countFallScore(row[0]), row[1]);
    }
    // The combo score doubles from 100 with each step until 1600 at five, and stays there for
    // longer combos.
    const unsigned comb[][2] = {{1, 100},  {2, 200},  {3, 400}, {4, 800},
                                {5, 1600}, {6, 1600}, {9, 1600}};
    for (const auto& row : comb) {
        EXPECT_EQ(ArcadeStatistics::countCombScore(static_cast<int>(row[0])), row[1]) << row[0];
    }
}

TEST(ScoreTest, ClusterAndFallSumsFollowTheirClosedForms) {
    for (int n = 1; n <= 12; ++n) {
        int cluster = 0;
        int falls = 0;
        for (int i = 1; i <= n; ++i) {
            cluster += ClassicalStatistics::countJumpScore(i);
            falls += ClassicalStatistics::countFallScore(i);
        }
        // For n = 5 the sum is 100 + 100 + 100 + 200 + 300 = 800, and the formula gives 50 * (25 -
        // 15 + 6) = 800. The separate branch is needed for n = 1, where the formula would give 200
        // instead of 100.
        EXPECT_EQ(cluster, n <= 3 ? 100 * n : 50 * (n * n - 3 * n + 6)) << n;
        EXPECT_EQ(falls, 25 * n * (n + 1)) << n;
    }
}

TEST(ScoreTest, TotalScoreRewardsStars) {
    // Three, two and one stars multiply the score by 2, 1.6 and 1.3, and the fraction is dropped:
    // 105 * 1.3 = 136.5 becomes 136. Star counts outside 1 to 3 leave the score as it is.
    const unsigned rows[][3] = {{3, 105, 210}, {2, 105, 168}, {1, 105, 136}, {0, 105, 105},
                                {4, 105, 105}, {3, 0, 0},     {1, 10, 13}};
    for (const auto& row : rows) {
        EXPECT_EQ(PuzzleStatistics::countTotalScore(static_cast<int>(row[0]), row[1]), row[2])
            << row[0] << " stars, " << row[1];
    }
}

TEST(ScoreTest, StatisticsRecordCountsAndKeepsTheBestCombo) {
    StatisticsData* data = StatisticsData::make();
    EXPECT_EQ(data->getBestCombCount(), 0);
    EXPECT_EQ(data->getShootBubbleCount(), 0);
    EXPECT_EQ(data->getClearBubbleCount(), 0);
    EXPECT_LE(std::abs(data->getStartTime() - static_cast<int64_t>(std::time(nullptr))), 1);
    data->setBestCombCount(5);
    // A lower value must not replace the best combo, so 5 survives the 2.
    data->setBestCombCount(2);
    EXPECT_EQ(data->getBestCombCount(), 5);
    data->addShootBubbleCount(1);
    data->addClearBubbleCount(7);
    EXPECT_EQ(data->getShootBubbleCount(), 1);
    EXPECT_EQ(data->getClearBubbleCount(), 7);
    data->setStartTime(static_cast<int64_t>(std::time(nullptr)) - 125);
    EXPECT_GE(data->getPlayTime(), 125u);
    // The clock may pass into the next second between setting the start time and reading it back,
    // hence 125 or 126.
    EXPECT_LE(data->getPlayTime(), 126u);
    reef::AutoreleasePool::getInstance().drain();
}

TEST(SeasonTest, NumbersAndThresholds) {
    EXPECT_EQ(Season::getSeasonId(1), 1);
    EXPECT_EQ(Season::getSeasonId(100), 1);
    EXPECT_EQ(Season::getSeasonId(101), 2);
    EXPECT_EQ(Season::getSeasonId(400), 4);
    const int bases[][2] = {{1, 0}, {2, 100}, {3, 200}, {4, 300}};
    for (const auto& row : bases) {
        EXPECT_EQ(Season::getBaseNumber(row[0]), row[1]);
        // A base number is the count of levels before the season, so base + 1 is its first level:
        // 200 + 1 = 201 belongs to season 3.
        EXPECT_EQ(Season::getSeasonId(Season::getBaseNumber(row[0]) + 1), row[0]);
    }
    const int unlock[][2] = {{1, 0}, {2, 150}, {3, 400}, {4, 650}};
    for (const auto& row : unlock) {
        EXPECT_EQ(Season::getSeasonUnlockStar(MODE_CLASSICAL, row[0]), row[1]);
        EXPECT_EQ(Season::getSeasonUnlockStar(MODE_PUZZLE, row[0]), row[1]);
        EXPECT_EQ(Season::getSeasonUnlockStar(MODE_ARCADE, row[0]), 0);
    }
    // Seasons outside 1 to 4 report a threshold of 0.
    EXPECT_EQ(Season::getSeasonUnlockStar(MODE_CLASSICAL, 5), 0);
    EXPECT_EQ(Season::getSeasonUnlockStar(MODE_CLASSICAL, 0), 0);
    // Each threshold is inclusive: 149 stars still give season 1 and 150 give season 2. Negative
    // counts stay at season 1, and large ones stop at season 4.
    const int seasons[][2] = {{-3, 1},  {0, 1},   {149, 1}, {150, 2}, {399, 2},
                              {400, 3}, {649, 3}, {650, 4}, {1200, 4}};
    for (const auto& row : seasons) {
        EXPECT_EQ(Season::getUnlockSeason(MODE_CLASSICAL, row[0]), row[1]) << row[0];
        EXPECT_EQ(Season::getUnlockSeason(MODE_PUZZLE, row[0]), row[1]) << row[0];
        EXPECT_EQ(Season::getUnlockSeason(MODE_ARCADE, row[0]), 1);
    }
}

TEST(UTest, DoutWritesOneLine) {
    std::vector<std::string> lines;
    reef::setLogSink([&](const std::string& line) { lines.push_back(line); });
    U::dout("switchBubble");
    // The text must come out unchanged, so a percent sign in it is not read as a format.
    U::dout("100%d");
    // The sink holds a reference to lines, so it has to be removed before that vector goes out of
    // scope.
    reef::resetLogSink();
    EXPECT_EQ(lines, (std::vector<std::string>{"switchBubble", "100%d"}));
}

}  // namespace

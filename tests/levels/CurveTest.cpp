#include <gtest/gtest.h>

#include <cmath>

#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelBuilder.h"

TEST(DifficultyCurve, SeasonOpensEasierThanThePreviousEnded) {
    for (int season = 2; season <= DifficultyCurve::SEASONS; ++season) {
        const int first = (season - 1) * DifficultyCurve::SEASON_LEVELS + 1;
        EXPECT_LT(DifficultyCurve::seasonDifficulty(first),
                  DifficultyCurve::seasonDifficulty(first - 1));
        EXPECT_GT(DifficultyCurve::seasonDifficulty(first),
                  DifficultyCurve::seasonDifficulty(first - 100));
    }
}

TEST(DifficultyCurve, NeighboursWithinASeasonDifferLittle) {
    for (int level = 2; level <= 400; ++level) {
        if (level % DifficultyCurve::SEASON_LEVELS == 1) {
            continue;
        }
        EXPECT_LE(std::abs(DifficultyCurve::seasonDifficulty(level) -
                           DifficultyCurve::seasonDifficulty(level - 1)),
                  0.055)
            << level;
    }
}

TEST(DifficultyCurve, SkillsArriveOneByOneInTheFirstSeason) {
    EXPECT_TRUE(DifficultyCurve::classical(10).skills.empty());
    EXPECT_EQ(DifficultyCurve::classical(11).skills.size(), 1u);
    EXPECT_GT(DifficultyCurve::classical(81).skills.size(),
              DifficultyCurve::classical(41).skills.size());
    EXPECT_TRUE(DifficultyCurve::puzzle(300).skills.empty());
}

TEST(LevelBuilder, BoardsHoldAboutTheCurvesAmountOfBubbles) {
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE}) {
        for (int level : {1, 50, 150, 250, 350, 400}) {
            const LevelParams params = DifficultyCurve::params(mode, level);
            const int target = LevelBuilder::bubbleTarget(params);
            const int count = LevelBuilder::build(params, 7).board.count();
            EXPECT_GE(count, target / 2) << level;
            EXPECT_LE(count, target * 2) << level;
        }
    }
}

#include <gtest/gtest.h>

#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelSet.h"
#include "tools/levelgen/ShotEstimator.h"

// A floor under fairness: a sample of levels from every season of both modes, each played by
// the rough perfect-aim player; a level it cannot win in three games is unfair for anyone.
TEST(ShotEstimator, SampledLevelsOfEverySeasonCanBeWon) {
    constexpr int GAMES = 3;
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE}) {
        for (int level = 5; level <= DifficultyCurve::levelCount(mode); level += 10) {
            const LevelDesign design = LevelSet::design(mode, level);
            int won = 0;
            for (int game = 0; game < GAMES; ++game) {
                won += ShotEstimator::play(design, 100 + game).won ? 1 : 0;
            }
            EXPECT_GT(won, 0) << LevelSet::relativePath(mode, level);
        }
    }
}

TEST(ShotEstimator, AStarInAClusterIsCollectedWhenItExplodes) {
    LevelDesign design;
    design.params = DifficultyCurve::classical(1);
    design.board = HexBoard(4);
    // One colour only, so every queued bubble matches: the first shot clears the pair.
    design.board.set({0, 0}, 1);
    design.board.set({1, 0}, 1);
    design.stars = {HexBoard::cellIndex({0, 0})};
    const ShotEstimator::Result result = ShotEstimator::play(design, 5);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.shots, 1);
    EXPECT_EQ(result.stars, 1);
}

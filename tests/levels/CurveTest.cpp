/*
 * Checks the level generator from its plan to its results. The first tests read the difficulty
 * curve alone, the next compares a freshly built board with the curve's bubble target, and the
 * last ones measure how much of a board a single shot can bring down. That measure runs on the
 * committed level files, converted to the generator's board model, so those files must be present
 * and numbered without gaps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/levels/FileBoard.h"
#include "tests/levels/LevelFiles.h"
#include "tools/levelgen/CutMeasure.h"
#include "tools/levelgen/DifficultyCurve.h"
#include "tools/levelgen/LevelBuilder.h"
#include "tools/levelgen/LevelSet.h"

TEST(DifficultyCurve, SeasonOpensEasierThanThePreviousEnded) {
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE}) {
        for (int season = 2; season <= DifficultyCurve::SEASONS; ++season) {
            // For season 2 this is level 101, which must be easier than level 100 but harder than
            // level 1, the opening of the season before.
            const int first = (season - 1) * DifficultyCurve::SEASON_LEVELS + 1;
            EXPECT_LT(DifficultyCurve::difficulty(mode, first),
                      DifficultyCurve::difficulty(mode, first - 1));
            EXPECT_GT(DifficultyCurve::difficulty(mode, first),
                      DifficultyCurve::difficulty(mode, first - 100));
        }
    }
}

TEST(DifficultyCurve, NeighboursWithinASeasonDifferLittle) {
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE}) {
        for (int level = 2; level <= 400; ++level) {
            // Levels 101, 201 and 301 open a season, where the drop is intended and may exceed the
            // limit.
            if (level % DifficultyCurve::SEASON_LEVELS == 1) {
                continue;
            }
            EXPECT_LE(std::abs(DifficultyCurve::difficulty(mode, level) -
                               DifficultyCurve::difficulty(mode, level - 1)),
                      0.055)
                << level;
        }
    }
}

// The thresholds are exact: level 10 still has no skill and level 11 has one. Puzzle level 300 has
// none even though it lies late in the curve.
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
            // The builder may miss its target by a factor of two either way; a target of 45
            // accepts 22 to 90 bubbles.
            EXPECT_GE(count, target / 2) << level;
            EXPECT_LE(count, target * 2) << level;
        }
    }
}

namespace {
// The committed file's board in the generator's model.
HexBoard boardOf(const LevelFile& file) {
    const FileBoard board(file.root["bubbles"]);
    // Rows count from 0, so a lowest row of 9 gives 11, one more than the bubbles occupy.
    HexBoard model(board.lowestRow() + 2);
    for (const FileBoard::Bubble& bubble : board.bubbles()) {
        model.set({bubble.column, bubble.row}, bubble.type);
    }
    return model;
}
}  // namespace

// One lucky shot may bring down less and less of the committed boards as the seasons pass.
TEST(LevelBuilder, LaterSeasonsCannotBeCutDownInOneShot) {
    for (LevelMode mode : {LevelMode::CLASSICAL, LevelMode::PUZZLE}) {
        std::vector<double> averages;
        for (int season = 0; season < DifficultyCurve::SEASONS; ++season) {
            double sum = 0;
            int withinLimit = 0;
            for (int k = 1; k <= DifficultyCurve::SEASON_LEVELS; ++k) {
                const int level = season * DifficultyCurve::SEASON_LEVELS + k;
                // The list is indexed from 0 by level, so it must be complete and in level order;
                // otherwise a board would be held against another level's limit.
                const LevelFile& file = *LevelFiles::ofMode(LevelSet::modeFolder(mode))[level - 1];
                const double cut = CutMeasure::largestCut(boardOf(file));
                sum += cut;
                // The small tolerance keeps a cut that equals the limit from failing through
                // rounding.
                withinLimit +=
                    cut <= LevelBuilder::cutLimit(DifficultyCurve::params(mode, level)) + 1e-9 ? 1
                                                                                               : 0;
            }
            averages.push_back(sum / DifficultyCurve::SEASON_LEVELS);
            // Islands and letters hang by thin supports; most boards keep under the limit.
            EXPECT_GE(withinLimit, 80) << static_cast<int>(mode) << " season " << season + 1;
        }
        // Compares each season's average with the one before it; equal averages pass.
        for (std::size_t s = 1; s < averages.size(); ++s) {
            EXPECT_LE(averages[s], averages[s - 1])
                << static_cast<int>(mode) << " season " << s + 1;
        }
    }
}

TEST(CutMeasure, OneGroupHoldingTheWholeTopCutsEverything) {
    HexBoard board(4);
    for (int column = 0; column < HexBoard::LONG_COL_NUM; ++column) {
        board.set({column, 0}, 1);
    }
    // These two hang from the top row only, so they fall when its single group goes, and the cut
    // is the whole board.
    board.set({3, 1}, 2);
    board.set({3, 2}, 2);
    EXPECT_DOUBLE_EQ(CutMeasure::largestCut(board), 1.0);
    // Two corners of another type stay attached to the top when the group between them is shot, so
    // something is left.
    board.set({0, 0}, 3);
    board.set({7, 0}, 3);
    EXPECT_LT(CutMeasure::largestCut(board), 1.0);
}

/*
 * Loads the level files of the three game modes and checks that each yields a board fit to start a
 * game. The fixture points the shared FileUtils at the asset folders for the length of a test and
 * then puts the old search paths back. One test walks through the levels of each mode, and the
 * other compares a full arcade load with one that restores the settings only.
 */
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/levels/Level.h"
#include "tests/board/BoardTestBase.h"
#include "tests/board/TestFrames.h"

namespace {

// The committed level files, read through the game's own search paths.
class RealLevelsTest : public BoardTestBase {
protected:
    void SetUp() override {
        BoardTestBase::SetUp();
        TestFrames::registerAll();
        // The paths must be saved before they are replaced, since FileUtils is shared and TearDown
        // hands this copy back to it.
        savedPaths = reef::FileUtils::getInstance().getSearchPaths();
        reef::FileUtils::getInstance().setSearchPaths({MC_ASSETS_DIR, MC_SOURCE_DIR "/assets"});
    }

    void TearDown() override {
        reef::FileUtils::getInstance().setSearchPaths(savedPaths);
        BoardTestBase::TearDown();
    }

    std::vector<std::string> savedPaths;
};

struct ModeLevels {
    GameModes mode;
    int count;
};

TEST_F(RealLevelsTest, EveryLevelBuildsAPlayableBoard) {
    const ModeLevels modes[] = {{MODE_CLASSICAL, 400}, {MODE_PUZZLE, 400}, {MODE_ARCADE, 20}};
    for (const ModeLevels& m : modes) {
        for (int level = 1; level <= m.count; ++level) {
            const std::string path = Level::levelPath(m.mode, level);
            ASSERT_TRUE(reef::FileUtils::getInstance().isFileExist(path)) << path;
            // The RefPtr holds the board through the checks and past the drain() at the end of the
            // pass.
            reef::RefPtr<BubbleGrid> board(Level().loadLevel(m.mode, level));
            EXPECT_FALSE(board->isEmpty()) << path;
            EXPECT_FALSE(board->getColors().empty()) << path;
            EXPECT_GE(board->getDownCount(), 2) << path;
            EXPECT_EQ(board->getShooterX(), 320) << path;
            EXPECT_EQ(board->getLevelNumber(), level);
            // The classical board starts shifted so that its lowest row is drawn at row 3.
            const int offset =
                m.mode == MODE_CLASSICAL ? (3 - board->getRealRow()) * Layout::ROW_GAP : 0;
            // With a real row of 10 the classical offset is (3 - 10) * ROW_GAP, seven row gaps;
            // the other modes are tested unshifted.
            EXPECT_FALSE(board->landDeadLine(static_cast<float>(offset)))
                << path << " starts beyond the dead line";
            // Bubble positions are compared without the offset, so they must be plain grid centres
            // even on a shifted classical board. The fixed GRID_LONG_TOP also requires every level
            // to begin with a long row.
            for (const auto& b : board->getAllBubbles()) {
                EXPECT_EQ(b->getPosition(),
                          Bubble::gridCenter(b->getColumn(), b->getRow(), GRID_LONG_TOP))
                    << path;
            }
            if (m.mode == MODE_ARCADE) {
                EXPECT_GT(board->getLevelScore(), 0u) << path;
            }
            drain();
        }
    }
}

TEST_F(RealLevelsTest, ArcadeSettingsReloadWithoutBubbles) {
    reef::RefPtr<BubbleGrid> full(Level().loadLevel(MODE_ARCADE, 5));
    reef::RefPtr<BubbleGrid> restored(BubbleGrid::create());
    // The level number has to be set first, as loadWithoutBubbles is given nothing but the board.
    restored->setLevelNumber(5);
    Level().loadWithoutBubbles(restored.get());
    EXPECT_TRUE(restored->isEmpty());
    EXPECT_EQ(restored->getDownCount(), full->getDownCount());
    EXPECT_EQ(restored->getLevelScore(), full->getLevelScore());
    // Animals and skill probabilities are compared by count, not by content.
    EXPECT_EQ(restored->getAnimals().size(), full->getAnimals().size());
    EXPECT_EQ(restored->getSkillProbabilities().size(), full->getSkillProbabilities().size());
}

}  // namespace

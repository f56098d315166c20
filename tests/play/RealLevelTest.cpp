/*
 * Plays up to thirty shots into boards loaded from real level files, in three modes, and checks
 * after each one that the board is still consistent. The level loader supplies the board, the
 * driver fires into it, and the test reads the same board object between shots.
 */
#include "engine/core/RefPtr.h"
#include "game/board/Bubble.h"
#include "game/board/StatisticsData.h"
#include "game/levels/Level.h"
#include "tests/play/PlayFixture.h"

namespace {

struct LevelCase {
    GameModes mode;
    int level;
};

class RealLevelTest : public PlayFixture, public ::testing::WithParamInterface<LevelCase> {};

}  // namespace

// Thirty shots fanned across a real level: every shot resolves, nothing is ever stored over
// another bubble or outside its cell, and the board's statistics only grow.
TEST_P(RealLevelTest, ShotsAcrossARealLevelAlwaysResolveAndKeepTheBoardSound) {
    Level level;
    reef::RefPtr<BubbleGrid> board(level.loadLevel(GetParam().mode, GetParam().level));
    ASSERT_FALSE(board->isEmpty()) << "the level file was not read";
    // In arcade a reached level score clears the level, so a million keeps the run going. The
    // other modes keep their own value.
    board->setLevelScore(GetParam().mode == MODE_ARCADE ? 1000000u : board->getLevelScore());
    play(GetParam().mode, board.get());
    const BubbleTypes colours[] = {COLOR_A, COLOR_B, COLOR_C, COLOR_D};
    int cleared = 0;
    for (int shot = 0; shot < 30; ++shot) {
        BubbleLayer* layer = driver->getLayer();
        if (layer->isLevelCleared() || layer->isLevelFailed()) {
            break;
        }
        // 7 and 30 share no factor, so thirty shots visit each of 30 evenly spaced aims from -0.85
        // to 0.85 once: shot 0 gives -0.85, shot 1 about -0.44, shot 2 about -0.03.
        const float ratio = -0.85f + 1.7f * static_cast<float>((shot * 7) % 30) / 29.0f;
        FIRE_AND_RESOLVE(colours[shot % 4], ratio);
        EXPECT_EQ(layer->getFlyingCount(), 0u);
        for (const reef::RefPtr<Bubble>& bubble : board->getAllBubbles()) {
            // If two bubbles claimed one cell, the lookup would return one of them and fail for
            // the other.
            EXPECT_EQ(board->get(bubble->getGridIndex()), bubble.get());
            EXPECT_FALSE(bubble->isRemoved());
        }
        const int nowCleared = board->getStatisticsData()->getClearBubbleCount();
        EXPECT_GE(nowCleared, cleared);
        cleared = nowCleared;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, RealLevelTest,
                         ::testing::Values(LevelCase{MODE_CLASSICAL, 1},
                                           LevelCase{MODE_CLASSICAL, 250},
                                           LevelCase{MODE_PUZZLE, 1}, LevelCase{MODE_PUZZLE, 320},
                                           LevelCase{MODE_ARCADE, 1}, LevelCase{MODE_ARCADE, 15}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return modeName(info.param.mode) + std::to_string(info.param.level);
                         });

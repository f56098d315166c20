/*
 * Checks the level select screen: 100 blocks on four pages of 25, filled from the stored unlocks
 * and records. Mode and season reach the screen through the store, so openLevels() writes them
 * before it builds the scene, and a test's own records have to be stored before that call. The
 * tests then compare blocks, locks and stars with computed positions, and tap or swipe to see
 * which level id is stored and which game is requested.
 */
#include <gtest/gtest.h>

#include "game/board/Layout.h"
#include "game/screens/LevelScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/screens/ScreensTestBase.h"
#include "tests/screens/SelectTestHelpers.h"

using select_test::labelAt;
using select_test::showsFrame;
using select_test::withFrame;

class LevelSceneTest : public ScreensTestBase {
protected:
    void openLevels(GameModes mode, int season) {
        storeInt("current_game_mode", mode);
        storeInt("current_season", season);
        launch();
        reef::Director::getInstance().replaceScene(LevelScene::scene());
        seconds(0.6f);
        ASSERT_NE(levels(), nullptr);
    }
    LevelScene* levels() const { return shown<LevelScene>(); }
    // Where block position (1..100) sits on its own page, in screen coordinates.
    static reef::Vec2 onScreen(int position) {
        // Position 28 has index 27 % 25 = 2, so it sits in column 2 of row 0; position 7 has index
        // 6 and sits in column 1 of row 1, one block lower. The page offset is left out, so a test
        // has to turn to the page before it taps.
        const int index = (position - 1) % 25;
        return reef::Vec2(Layout::LEVEL_MIN_X + Layout::LEVEL_BLOCK_SIZE * (index % 5),
                          Layout::LEVEL_MAX_Y - Layout::LEVEL_BLOCK_SIZE * (index / 5));
    }
    void swipeLeft() {
        const reef::Vec2 from(Layout::HALF_WIDTH, 200);
        // 40 beyond the gesture length, so the drag counts as a swipe; moving the finger left
        // brings the next page.
        drag(from, from - reef::Vec2(Layout::WORLD_GESTURE_LENGTH + 40.0f, 0));
        seconds(0.3f);
    }
};

TEST_F(LevelSceneTest, EmptyStoreUnlocksOnlyTheFirstBlockWithNoStars) {
    openLevels(MODE_PUZZLE, 1);
    ASSERT_EQ(levels()->getLevelBlocks().size(), 1u);
    reef::Sprite* first = levels()->getLevelBlocks()[0].get();
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(first->getPosition(), onScreen(1));
    EXPECT_EQ(withFrame(first, "star_000.png").size(), 1u);
    // Locked positions have no entry in getLevelBlocks(), so the one block and the 99 locks make
    // up the 100.
    EXPECT_EQ(withFrame(levels()->getPagesLayer(), "level_lock.png").size(), 99u);
    EXPECT_EQ(
        labelAt(levels()->getContentLayer(), reef::Vec2(Layout::TOTAL_STAR_X, Layout::TOTAL_STAR_Y))
            ->getString(),
        "0/300");
}

TEST_F(LevelSceneTest, StoredUnlocksAndRecordsGiveLocksNumbersAndStars) {
    // 27 counts positions within season 2, not level ids. Ids run on across the seasons, 100 to
    // each, so 101, 102 and 126 are positions 1, 2 and 26 here. Id 5 belongs to season 1 and must
    // not add its stars: the total is 3 + 1 + 2 = 6, not 8.
    storeInt("max_classical_level_2", 27);
    storeString("achivement_classical",
                R"([{"id":101,"score":900,"stars":3},{"id":102,"score":500,"stars":1},)"
                R"({"id":126,"score":700,"stars":2},{"id":5,"score":700,"stars":2}])");
    openLevels(MODE_CLASSICAL, 2);
    const auto& blocks = levels()->getLevelBlocks();
    ASSERT_EQ(blocks.size(), 27u);
    struct Expected {
        int position;
        const char* stars;
    };
    // Positions 3 and 27 are open but have no record, so they show the picture for no stars.
    for (const Expected& e :
         {Expected{1, "star_003.png"}, Expected{2, "star_001.png"}, Expected{3, "star_000.png"},
          Expected{26, "star_002.png"}, Expected{27, "star_000.png"}}) {
        reef::Sprite* block = blocks[e.position - 1].get();
        EXPECT_EQ(block->getTag(), e.position);
        EXPECT_EQ(withFrame(block, e.stars).size(), 1u) << e.position;
        reef::Label* number =
            labelAt(levels()->getPagesLayer(),
                    block->getPosition() + reef::Vec2(0, LevelScene::NUMBER_RISE));
        ASSERT_NE(number, nullptr) << e.position;
        EXPECT_EQ(number->getString(), std::to_string(e.position));
    }
    // 100 positions less the 27 open ones.
    EXPECT_EQ(withFrame(levels()->getPagesLayer(), "level_lock.png").size(), 73u);
    EXPECT_EQ(
        labelAt(levels()->getContentLayer(), reef::Vec2(Layout::TOTAL_STAR_X, Layout::TOTAL_STAR_Y))
            ->getString(),
        "6/300");
}

TEST_F(LevelSceneTest, Position26StartsPageOneInTheTopLeftCorner) {
    storeInt("max_puzzle_level_1", 100);
    openLevels(MODE_PUZZLE, 1);
    const auto& blocks = levels()->getLevelBlocks();
    ASSERT_EQ(blocks.size(), 100u);
    // Pages lie side by side in one layer. Index 25 is the first block of page 1, so it gets one
    // screen width on top of its place in the grid; index 99 is on page 3 and gets three.
    EXPECT_EQ(blocks[25]->getPosition(), onScreen(26) + reef::Vec2(Layout::WIDTH, 0));
    EXPECT_EQ(blocks[24]->getPosition(), onScreen(25));
    EXPECT_EQ(blocks[99]->getPosition(), onScreen(100) + reef::Vec2(3.0f * Layout::WIDTH, 0));
}

TEST_F(LevelSceneTest, SwipesStayWithinTheFourPages) {
    openLevels(MODE_PUZZLE, 1);
    // Pages count from 0, so the third swipe reaches the last one and the fourth has to leave it
    // there.
    for (int page : {1, 2, 3, 3}) {
        swipeLeft();
        EXPECT_EQ(levels()->getCurrentPage(), page);
    }
    EXPECT_FLOAT_EQ(levels()->getPagesLayer()->getPositionX(), -3.0f * Layout::WIDTH);
}

TEST_F(LevelSceneTest, TapOnBlockSevenOfSeasonTwoStartsPuzzleLevel107) {
    storeInt("max_puzzle_level_2", 10);
    openLevels(MODE_PUZZLE, 2);
    tap(onScreen(7));
    seconds(0.5f);
    // Season 2 adds 100 to the position: 100 + 7 = 107.
    EXPECT_EQ(storedInt("current_level_id", 0), 107);
    ASSERT_EQ(madeTargets.size(), 1u);
    EXPECT_EQ(madeTargets[0], TARGET_PUZZLE);
}

TEST_F(LevelSceneTest, TapOnABlockOfALaterPageStartsThatClassicalLevel) {
    storeInt("max_classical_level_1", 40);
    openLevels(MODE_CLASSICAL, 1);
    // Position 28 is on page 1, so that page has to be turned to before the tap. In season 1 the
    // level id equals the position.
    swipeLeft();
    tap(onScreen(28));
    seconds(0.5f);
    EXPECT_EQ(storedInt("classical_current_level", 0), 28);
    ASSERT_EQ(madeTargets.size(), 1u);
    EXPECT_EQ(madeTargets[0], TARGET_CLASSICAL);
}

TEST_F(LevelSceneTest, TapOnALockedBlockOnlyRealignsThePage) {
    storeInt("max_puzzle_level_1", 3);
    openLevels(MODE_PUZZLE, 1);
    // With three blocks open, position 4 is the first locked one.
    tap(onScreen(4));
    seconds(0.5f);
    EXPECT_TRUE(madeTargets.empty());
    EXPECT_NE(levels(), nullptr);
    EXPECT_FALSE(levels()->isLeaving());
    EXPECT_EQ(storedInt("current_level_id", 0), 0);
}

TEST_F(LevelSceneTest, TapOnALockedBlockShakesItAndKnocks) {
    storeInt("max_puzzle_level_1", 3);
    openLevels(MODE_PUZZLE, 1);
    const std::vector<reef::Node*> locks = withFrame(levels()->getPagesLayer(), "level_lock.png");
    ASSERT_FALSE(locks.empty());
    reef::Node* lock = locks.front();
    const reef::Vec2 home = lock->getPosition();
    // Makes sure the first lock found is the one the tap below will hit.
    ASSERT_EQ(home, onScreen(4));
    // Sounds played while the screen opened would spoil the count.
    backend.clearPlayedSounds();
    tap(onScreen(4));
    // The helper steps the frames itself while it watches the lock, so no extra wait comes before
    // the next check, where the shake has to have ended exactly where it began.
    EXPECT_GT(select_test::widestSwing(lock, 30, [this] { frames(1); }), 5.0f);
    EXPECT_EQ(lock->getPosition(), home);
    EXPECT_EQ(select_test::knocks(backend.getPlayedSounds()), 1);

    // An open block answers with its level, not with a knock.
    backend.clearPlayedSounds();
    tap(onScreen(2));
    seconds(0.5f);
    EXPECT_EQ(select_test::knocks(backend.getPlayedSounds()), 0);
}

TEST_F(LevelSceneTest, BackKeyReturnsToTheSeasonSelect) {
    openLevels(MODE_CLASSICAL, 1);
    back();
    seconds(0.6f);
    EXPECT_NE(shown<WorldSelectScene>(), nullptr);
}

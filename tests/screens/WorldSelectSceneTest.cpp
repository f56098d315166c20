/*
 * Drives the season select of the running game with drags, taps and the back key, then reads back
 * what it shows. Each test stores its settings first, because openSeasons launches the game and
 * swaps the screen in. A gesture changes the page number or the leaving flag at once, while layers
 * slide and screens change over time, so tests let part of a second pass before they read
 * positions or the next screen. Pictures are found by frame name and labels by position.
 */
#include <gtest/gtest.h>

#include "game/board/Layout.h"
#include "game/module/GameModule.h"
#include "game/screens/LevelScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/screens/ScreensTestBase.h"
#include "tests/screens/SelectTestHelpers.h"

using select_test::labelAt;
using select_test::withFrame;

class WorldSelectSceneTest : public ScreensTestBase {
protected:
    // Starts the game and opens the season select of the mode, as the menu does.
    void openSeasons(GameModes mode) {
        // Stored before the launch, so that the game already finds the mode when it starts; the
        // tests store their unlocks and stars before calling this for the same reason.
        storeInt("current_game_mode", mode);
        launch();
        reef::Director::getInstance().replaceScene(WorldSelectScene::scene());
        seconds(0.6f);
        ASSERT_NE(worlds(), nullptr);
    }
    // Looks the screen up again on each call instead of keeping a pointer, since the screen may be
    // replaced while time passes; the tests check for null after such waits.
    WorldSelectScene* worlds() const { return shown<WorldSelectScene>(); }
    reef::Vec2 centre() const { return reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT); }
    void swipe(float dx) { drag(centre(), centre() + reef::Vec2(dx, 0)); }
    // The extra 40 takes the drag clearly past the length that turns a page. A drag to the left
    // leads to the next page.
    void swipeLeft() { swipe(-(Layout::WORLD_GESTURE_LENGTH + 40.0f)); }
    void swipeRight() { swipe(Layout::WORLD_GESTURE_LENGTH + 40.0f); }
};

TEST_F(WorldSelectSceneTest, EmptyStoreOpensOnlyTheFirstSeason) {
    openSeasons(MODE_PUZZLE);
    reef::Node* pages = worlds()->getPagesLayer();
    ASSERT_EQ(worlds()->getSeasonPictures().size(), 1u);
    EXPECT_EQ(worlds()->getSeasonPictures()[0]->getTag(), 1);
    reef::Label* first = labelAt(pages, reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "0/300");
    for (int season = 2; season <= 4; ++season) {
        // Pages lie side by side, so season 3 sits two picture widths right of the centre. A
        // locked season has no star label there, and its hint picture carries the number of the
        // season before: collect_en_01.png for season 2.
        const reef::Vec2 place(Layout::HALF_WIDTH + (season - 1) * Layout::WORLD_PIC_WIDTH,
                               Layout::HALF_HEIGHT);
        EXPECT_EQ(labelAt(pages, place), nullptr) << season;
        const std::string collect = "collect_en_0" + std::to_string(season - 1) + ".png";
        EXPECT_EQ(withFrame(pages, collect).size(), 1u) << collect;
    }
    EXPECT_EQ(withFrame(pages, "season_lock.png").size(), 3u);
    EXPECT_EQ(withFrame(pages, "world_coming.png").size(), 1u);
    // One dot for each of the four seasons and one for the page of seasons to come.
    EXPECT_EQ(withFrame(worlds()->getControlsLayer(), "page_dot_black.png").size(), 5u);
    reef::Label* total = labelAt(worlds()->getContentLayer(),
                                 reef::Vec2(Layout::TOTAL_STAR_X, Layout::TOTAL_STAR_Y));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->getString(), "0/1200");
}

TEST_F(WorldSelectSceneTest, ClassicalSeasonsShowTheirStoredStarsAndUnlocks) {
    // Levels 1 and 2 count towards the first season, 3 + 2 = 5 stars, and level 101 towards the
    // second with 1, which makes 6 in total. Seasons 3 and 4 stay locked, hence two locks.
    storeInt("max_classical_season", 2);
    storeString("achivement_classical",
                R"([{"id":1,"score":500,"stars":3},{"id":2,"score":400,"stars":2},)"
                R"({"id":101,"score":300,"stars":1}])");
    openSeasons(MODE_CLASSICAL);
    reef::Node* pages = worlds()->getPagesLayer();
    ASSERT_EQ(worlds()->getSeasonPictures().size(), 2u);
    EXPECT_EQ(labelAt(pages, centre())->getString(), "5/300");
    EXPECT_EQ(labelAt(pages, centre() + reef::Vec2(Layout::WORLD_PIC_WIDTH, 0))->getString(),
              "1/300");
    EXPECT_EQ(withFrame(pages, "season_classical_lock.png").size(), 2u);
    EXPECT_EQ(withFrame(pages, "world_classical_coming.png").size(), 1u);
    EXPECT_EQ(
        labelAt(worlds()->getContentLayer(), reef::Vec2(Layout::TOTAL_STAR_X, Layout::TOTAL_STAR_Y))
            ->getString(),
        "6/1200");
}

TEST_F(WorldSelectSceneTest, SwipesTurnPagesWithinTheFirstAndTheLast) {
    openSeasons(MODE_PUZZLE);
    swipeRight();
    EXPECT_EQ(worlds()->getCurrentPage(), 0);
    // The fifth swipe finds the last page already shown and leaves it at 4.
    const int expected[] = {1, 2, 3, 4, 4};
    for (int page : expected) {
        swipeLeft();
        EXPECT_EQ(worlds()->getCurrentPage(), page);
    }
    seconds(0.3f);
    // The whole layer moves, one picture width to the left per page, while the dot moves one gap
    // to the right per page.
    EXPECT_FLOAT_EQ(worlds()->getPagesLayer()->getPositionX(), -4.0f * Layout::WORLD_PIC_WIDTH);
    EXPECT_FLOAT_EQ(worlds()->getCurrentDot()->getPositionX(), 4.0f * Layout::PAGE_DOT_GAP);
    swipeRight();
    EXPECT_EQ(worlds()->getCurrentPage(), 3);
}

TEST_F(WorldSelectSceneTest, AMoveBetweenTapAndSwipeNeitherTurnsNorOpensButRealigns) {
    openSeasons(MODE_PUZZLE);
    // Halfway between the two limits: too long for a tap, too short for a page turn.
    const float between = (Layout::WORLD_CLICK_MOVE_LENGTH + Layout::WORLD_GESTURE_LENGTH) / 2.0f;
    swipe(-between);
    seconds(0.3f);
    EXPECT_EQ(worlds()->getCurrentPage(), 0);
    EXPECT_FALSE(worlds()->isLeaving());
    EXPECT_FLOAT_EQ(worlds()->getPagesLayer()->getPositionX(), 0.0f);
}

TEST_F(WorldSelectSceneTest, TapOnAnOpenSeasonStoresItAndOpensItsLevels) {
    storeInt("max_puzzle_season", 2);
    openSeasons(MODE_PUZZLE);
    swipeLeft();
    seconds(0.3f);
    tap(centre());
    EXPECT_TRUE(worlds()->isLeaving());
    seconds(0.6f);
    LevelScene* levels = shown<LevelScene>();
    ASSERT_NE(levels, nullptr);
    EXPECT_EQ(levels->getSeasonId(), 2);
    EXPECT_EQ(storedInt("current_season", 0), 2);
}

TEST_F(WorldSelectSceneTest, TheGameClosedWhileTheSeasonSlidesOutLeavesNoLevelSelectBehind) {
    openSeasons(MODE_CLASSICAL);
    tap(centre());
    ASSERT_TRUE(worlds()->isLeaving());
    // The level select is built at the tap and waits for the slide to end.
    seconds(0.25f);
    // A quarter of a second falls within the slide, so the season select is still the screen
    // shown.
    ASSERT_NE(worlds(), nullptr);
    // The fixture's tear-down closes the game here and checks that nothing outlived it.
}

TEST_F(WorldSelectSceneTest, TapOnALockedSeasonOrTheLastPageDoesNothing) {
    openSeasons(MODE_PUZZLE);
    // Pages 1 to 3 are the locked seasons 2 to 4, and page 4 is the one of seasons to come.
    for (int page = 1; page <= 4; ++page) {
        swipeLeft();
        seconds(0.3f);
        tap(centre());
        seconds(0.6f);
        ASSERT_NE(worlds(), nullptr) << page;
        EXPECT_FALSE(worlds()->isLeaving()) << page;
        EXPECT_EQ(worlds()->getCurrentPage(), page);
    }
    EXPECT_EQ(storedInt("current_season", 0), 0);
}

TEST_F(WorldSelectSceneTest, TapOnALockedSeasonShakesItsLockAndKnocks) {
    openSeasons(MODE_CLASSICAL);
    swipeLeft();
    seconds(0.3f);
    const std::vector<reef::Node*> locks =
        withFrame(worlds()->getPagesLayer(), "season_classical_lock.png");
    ASSERT_EQ(locks.size(), 3u);
    // The search follows the order of the children, so the first lock is taken as that of season
    // 2, the page now shown.
    reef::Node* lock = locks.front();
    const reef::Vec2 home = lock->getPosition();
    // Forgets the sounds of the swipe, so that only those of the tap are counted.
    backend.clearPlayedSounds();
    tap(centre());
    // Measured after every single frame, since a look at the end alone would miss the swing: by
    // then the lock is back home.
    EXPECT_GT(select_test::widestSwing(lock, 30, [this] { frames(1); }), 5.0f);
    EXPECT_EQ(lock->getPosition(), home) << "the lock comes back to rest";
    EXPECT_EQ(select_test::knocks(backend.getPlayedSounds()), 1);
    EXPECT_FALSE(worlds()->isLeaving());

    // The page of seasons to come is not locked: it neither shakes nor knocks.
    for (int page = 2; page <= 4; ++page) {
        swipeLeft();
        seconds(0.3f);
    }
    backend.clearPlayedSounds();
    tap(centre());
    seconds(0.6f);
    EXPECT_EQ(select_test::knocks(backend.getPlayedSounds()), 0);
}

TEST_F(WorldSelectSceneTest, BackKeyAndBackItemSlideOutToTheMenu) {
    for (bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "back key" : "back item");
        openSeasons(MODE_CLASSICAL);
        if (byKey) {
            back();
        } else {
            tap(reef::Vec2(Layout::BACK_LEVEL_X, Layout::BACK_LEVEL_Y));
        }
        // About halfway through the slide, where the controls have moved left and the content
        // right; the second wait lets it finish.
        seconds(0.3f);
        ASSERT_NE(worlds(), nullptr);
        EXPECT_LT(worlds()->getControlsLayer()->getPositionX(), 0.0f);
        EXPECT_GT(worlds()->getContentLayer()->getPositionX(), 0.0f);
        seconds(0.3f);
        EXPECT_NE(shown<MenuScene>(), nullptr);
        // Both rounds run in one test, so the first game is ended and the director reset before
        // openSeasons launches the next.
        GameModule::end();
        reef::Director::getInstance().reset();
    }
}

// Whole paths through the game as a player takes them: the real screens and the real game
// scenes behind the loading screen, driven by touches and the back key on the headless backend.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "game/modes/ArcadeScene.h"
#include "game/modes/ClassicalScene.h"
#include "game/modes/PuzzleScene.h"
#include "game/persist/GameConfig.h"
#include "game/screens/AchivementScene.h"
#include "game/screens/LevelScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/screens/ScreensTestBase.h"
#include "tests/screens/SelectTestHelpers.h"

namespace {

// A node can be marked visible under a hidden parent, so the whole chain up to the root has to be
// visible. A null node comes out as true, since the loop never runs.
bool visibleOnScreen(const reef::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// The visible menu item under parent whose normal picture shows the frame, or null.
reef::MenuItemSprite* visibleItem(const reef::Node* parent, const std::string& frame) {
    // Depth first: a child is tried before its own subtree, and the first match ends the search. A
    // child that does not match is still searched, so items nested in layers and menus are found.
    for (reef::Node* child : parent->getChildren()) {
        auto* item = dynamic_cast<reef::MenuItemSprite*>(child);
        if (item != nullptr && select_test::showsFrame(item->getNormalImage(), frame) &&
            visibleOnScreen(item)) {
            return item;
        }
        if (reef::MenuItemSprite* inner = visibleItem(child, frame)) {
            return inner;
        }
    }
    return nullptr;
}

// Every bubble on the board as "cell:type", in cell order.
std::string boardText(const GameScene* game) {
    std::string text;
    for (const auto& bubble : game->getGameLayer()->getGrid()->getAllBubbles()) {
        text += std::to_string(bubble->getGridIndex()) + ":" +
                std::to_string(static_cast<int>(bubble->getType())) + " ";
    }
    return text;
}

}  // namespace

// Starts the real game with a fixed seed and gives the tests touch helpers aimed at what the
// running screen shows. A step therefore relies on the one before it having brought up the right
// screen.
class GamePathTest : public ScreensTestBase {
protected:
    static constexpr unsigned SEED = 7;

    void SetUp() override {
        ScreensTestBase::SetUp();
        // Set before launch() so that the loading screen leads to real games here. The level and
        // loading suites leave the flag alone and check the requested targets in madeTargets
        // instead.
        playsRealGames = true;
        launch();
        // The same boards on every run, as the launcher's --seed gives.
        GameUtils::seed(SEED);
        seconds(1.0f);
    }

    void tapOnScreen(const reef::Node* node) {
        ASSERT_NE(node, nullptr);
        // A node's position is relative to its parent, so the parent has to convert it to the
        // world coordinates a tap uses.
        tap(node->getParent()->convertToWorldSpace(node->getPosition()));
    }
    void tapMenuItem(int tag) {
        ASSERT_NE(shown<MenuScene>(), nullptr);
        tapOnScreen(shown<MenuScene>()->getMainMenu()->getChildByTag(tag));
        seconds(0.7f);
    }
    // Unlike tapMenuItem(), this does not wait after the tap, so the caller adds the time the
    // change needs. A frame that is not on the screen gives null and fails inside tapOnScreen().
    void tapItemShowing(const std::string& frame) {
        reef::Scene* running = reef::Director::getInstance().getRunningScene();
        ASSERT_NE(running, nullptr);
        tapOnScreen(visibleItem(running, frame));
    }
    // One shot: the finger aims high on the board and lifts.
    void shoot(float x) {
        drag(reef::Vec2(Layout::HALF_WIDTH, 700), reef::Vec2(x, 800), 2);
        seconds(1.5f);
    }
    // Through the loading screen into whatever it leads to.
    void passLoadingScreen() { seconds(1.0f); }
};

TEST_F(GamePathTest, ClassicalFromTheMenuThroughSeasonAndLevelToAGameAndHome) {
    tapMenuItem(MenuScene::TAG_CLASSICAL);
    ASSERT_NE(shown<WorldSelectScene>(), nullptr);
    seconds(0.6f);
    // The season list opens on its first page, so the centre of the screen is season 1.
    tap(reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT));
    seconds(0.6f);
    ASSERT_NE(shown<LevelScene>(), nullptr);
    EXPECT_EQ(shown<LevelScene>()->getSeasonId(), 1);
    seconds(0.6f);
    // The smallest x and the largest y of the grid meet in its top left block, which is level 1.
    tap(reef::Vec2(Layout::LEVEL_MIN_X, Layout::LEVEL_MAX_Y));
    passLoadingScreen();
    ClassicalScene* game = shown<ClassicalScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), 1);
    EXPECT_EQ(logCount("LoadingScene onEnter"), 1);

    seconds(2.0f);
    for (float x : {200.0f, 320.0f, 440.0f}) {
        shoot(x);
    }
    EXPECT_EQ(shown<ClassicalScene>(), game) << "three shots do not end level 1";

    tapItemShowing("pause_normal.png");
    seconds(0.6f);
    EXPECT_EQ(game->getState(), GameScene::STATE_PAUSED);
    tapItemShowing("home_normal.png");
    passLoadingScreen();
    ASSERT_NE(shown<MenuScene>(), nullptr);
    // One pass through the loading screen on the way into the game and one on the way home.
    EXPECT_EQ(logCount("LoadingScene onEnter"), 2);
    EXPECT_GE(logIndex("LoadingScene onExit"), 0);
    // Leaving the game kept its statistics, and the records screen shows them.
    EXPECT_EQ(GameConfig::getShootBubbleCount(), 3);
    seconds(0.6f);
    tapMenuItem(MenuScene::TAG_RANK);
    ASSERT_NE(shown<AchivementScene>(), nullptr);
    // Row 6, counted from zero, is the total of bubbles shot, so it has to repeat the three shots
    // fired above.
    EXPECT_EQ(AchivementScene::valueText(6), "3");
}

TEST_F(GamePathTest, ContinueOnAFreshInstallOpensThePuzzleGame) {
    tapMenuItem(MenuScene::TAG_CONTINUE);
    passLoadingScreen();
    EXPECT_NE(shown<PuzzleScene>(), nullptr);
    // No mode has been stored yet, so the menu has to settle on one itself; it logs mode 1 and the
    // puzzle game opens.
    EXPECT_GE(logIndex("MenuScene gamemode:1"), 0);
}

TEST_F(GamePathTest, ALockedPuzzleSeasonDoesNothing) {
    tapMenuItem(MenuScene::TAG_PUZZLE);
    seconds(0.6f);
    WorldSelectScene* seasons = shown<WorldSelectScene>();
    ASSERT_NE(seasons, nullptr);
    // The drag is 40 longer than the gesture length, so it counts as a page turn.
    drag(reef::Vec2(Layout::HALF_WIDTH, 300),
         reef::Vec2(Layout::HALF_WIDTH - Layout::WORLD_GESTURE_LENGTH - 40.0f, 300));
    seconds(0.3f);
    ASSERT_EQ(seasons->getCurrentPage(), 1);
    tap(reef::Vec2(Layout::HALF_WIDTH, Layout::HALF_HEIGHT));
    seconds(1.0f);
    EXPECT_EQ(shown<WorldSelectScene>(), seasons);
    // The fallback of 0 coming back means the tap did not store season 2 as the current one.
    EXPECT_EQ(storedInt("current_season", 0), 0);
}

TEST_F(GamePathTest, ArcadeHomeAndBackContinuesTheSameRun) {
    tapMenuItem(MenuScene::TAG_ARCADE);
    passLoadingScreen();
    ASSERT_NE(shown<ArcadeScene>(), nullptr);
    seconds(2.0f);
    const std::string startBoard = boardText(shown<ArcadeScene>());
    shoot(250.0f);
    shoot(390.0f);
    const std::string playedBoard = boardText(shown<ArcadeScene>());
    // If the shots had left the board as it was, the comparison at the end could not tell a
    // continued run from one that started afresh on the same board.
    ASSERT_NE(playedBoard, startBoard);
    tapItemShowing("pause_normal.png");
    seconds(0.6f);
    tapItemShowing("home_normal.png");
    passLoadingScreen();
    ASSERT_NE(shown<MenuScene>(), nullptr);
    const std::string savedRun = reef::UserDefault::getInstance().getStringForKey("arcade_session");
    EXPECT_FALSE(savedRun.empty());

    tapMenuItem(MenuScene::TAG_CONTINUE);
    passLoadingScreen();
    ASSERT_NE(shown<ArcadeScene>(), nullptr);
    // The way home replaced the scene, so a pointer could not show that the run went on. The
    // boards are compared by cell and bubble type instead, with no shot fired in between.
    EXPECT_EQ(boardText(shown<ArcadeScene>()), playedBoard);
}

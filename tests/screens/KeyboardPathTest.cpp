// The whole game from the keyboard alone: the focus through every screen's items, Enter to
// press them, the game played with keys, on the real screens and the real game behind them.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Menu.h"
#include "engine/core/MenuFocus.h"
#include "engine/core/MenuItemSprite.h"
#include "game/board/GameUtils.h"
#include "game/board/StatisticsData.h"
#include "game/modes/ClassicalScene.h"
#include "game/persist/Config.h"
#include "game/screens/AchivementScene.h"
#include "game/screens/LevelScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/screens/ScreensTestBase.h"
#include "tests/screens/SelectTestHelpers.h"

namespace {

using reef::KeyCode;

// Presses keys on the backend and follows the menu focus from screen to screen. The tests move the
// focus, check where it stands by pointer or by ancestor, and press Enter; the waits in between
// let one screen finish before keys go to the next.
class KeyboardPathTest : public ScreensTestBase {
protected:
    void SetUp() override {
        ScreensTestBase::SetUp();
        // The flag and the seed both have to be set before a game is opened: one lets the real
        // scenes run, the other fixes the boards they deal.
        playsRealGames = true;
        launch();
        GameUtils::seed(7);
        seconds(1.0f);
    }

    void key(KeyCode code, int32_t modifiers = reef::MODIFIER_NONE) {
        backend.pressKey(code, modifiers);
        // The key is only handed to the backend above; this frame lets the game react before the
        // test looks at the focus.
        frames(1);
    }
    static reef::MenuItem* focused() {
        return reef::Director::getInstance().getMenuFocus().getFocusedItem();
    }
    // Tabs round the screen's items until the focus is on `wanted`; false when it never comes.
    bool tabTo(const reef::Node* wanted) {
        // The focus is checked before each Tab, so an item that already has it costs no key press.
        // The limit of 200 ends the search when the item cannot be reached.
        for (int i = 0; i < 200; ++i) {
            if (focused() == wanted) return true;
            key(KeyCode::KEY_TAB);
        }
        return false;
    }
    static bool isInside(const reef::Node* node, const reef::Node* ancestor) {
        // A node counts as inside itself, as the walk starts with the node and not with its
        // parent.
        for (; node != nullptr; node = node->getParent()) {
            if (node == ancestor) return true;
        }
        return false;
    }
};

TEST_F(KeyboardPathTest, FromTheMenuThroughSeasonAndLevelToAGameAndBackHome) {
    MenuScene* menu = shown<MenuScene>();
    ASSERT_NE(menu, nullptr);
    // The first Down after launch lands on Continue itself, not on the item below it; two more
    // reach Classical.
    key(KeyCode::KEY_DOWN_ARROW);
    EXPECT_EQ(focused(), menu->getMainMenu()->getChildByTag(MenuScene::TAG_CONTINUE));
    key(KeyCode::KEY_DOWN_ARROW);
    key(KeyCode::KEY_DOWN_ARROW);
    EXPECT_EQ(focused(), menu->getMainMenu()->getChildByTag(MenuScene::TAG_CLASSICAL));
    key(KeyCode::KEY_ENTER);
    seconds(0.7f);

    ASSERT_NE(shown<WorldSelectScene>(), nullptr);
    seconds(0.6f);
    // The arrow brings the focus onto an item of the new screen, and the null check makes sure
    // Enter has something to press.
    key(KeyCode::KEY_RIGHT_ARROW);
    ASSERT_NE(focused(), nullptr);
    key(KeyCode::KEY_ENTER);
    seconds(0.6f);

    ASSERT_NE(shown<LevelScene>(), nullptr);
    EXPECT_EQ(shown<LevelScene>()->getSeasonId(), 1);
    seconds(0.6f);
    key(KeyCode::KEY_RIGHT_ARROW);
    key(KeyCode::KEY_ENTER);
    seconds(1.0f);

    ClassicalScene* game = shown<ClassicalScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getLevel(), 1);
    seconds(1.0f);
    key(KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT);
    key(KeyCode::KEY_SPACE);
    seconds(1.5f);
    // Read from the running game's grid, so it shows that the one press of Space fired exactly one
    // shot.
    EXPECT_EQ(game->getGameLayer()->getGrid()->getStatisticsData()->getShootBubbleCount(), 1);

    key(KeyCode::KEY_BACK);
    seconds(0.6f);
    EXPECT_EQ(game->getState(), GameScene::STATE_PAUSED);
    reef::MenuItemSprite* home = nullptr;
    // The candidates are gathered from the game's parent, so pause items that are not below the
    // game itself are found too. Home is told from the others by its picture.
    for (reef::MenuItem* item : reef::MenuFocus::candidates(game->getParent())) {
        auto* sprite = dynamic_cast<reef::MenuItemSprite*>(item);
        if (sprite != nullptr &&
            select_test::showsFrame(sprite->getNormalImage(), "home_normal.png")) {
            home = sprite;
        }
    }
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(tabTo(home));
    key(KeyCode::KEY_ENTER);
    seconds(1.0f);
    ASSERT_NE(shown<MenuScene>(), nullptr);
}

TEST_F(KeyboardPathTest, TheExitDialogKeepsTheFocusToItselfAndTheRecordsScreenGoesBack) {
    MenuScene* menu = shown<MenuScene>();
    ASSERT_NE(menu, nullptr);
    key(KeyCode::KEY_BACK);
    seconds(0.6f);
    ASSERT_TRUE(menu->isExitShown());
    // The focus starts on staying, so Enter twice does not end the game.
    key(KeyCode::KEY_ENTER);
    key(KeyCode::KEY_ENTER);
    seconds(0.6f);
    EXPECT_FALSE(menu->isExitShown());
    EXPECT_FALSE(reef::Director::getInstance().isEnded());
    key(KeyCode::KEY_BACK);
    seconds(0.6f);
    ASSERT_TRUE(menu->isExitShown());
    // Five Tabs in a row have to keep landing under the exit layer, although the main menu belongs
    // to the same scene.
    for (int i = 0; i < 5; ++i) {
        key(KeyCode::KEY_TAB);
        ASSERT_NE(focused(), nullptr);
        EXPECT_TRUE(isInside(focused(), menu->getExitLayer()));
    }
    key(KeyCode::KEY_BACK);
    seconds(0.6f);
    ASSERT_FALSE(menu->isExitShown());
    // With the dialog closed, the main menu has to be reachable by Tab again.
    ASSERT_TRUE(tabTo(menu->getMainMenu()->getChildByTag(MenuScene::TAG_RANK)));
    key(KeyCode::KEY_ENTER);
    seconds(0.7f);
    ASSERT_NE(shown<AchivementScene>(), nullptr);
    seconds(0.6f);
    key(KeyCode::KEY_TAB);
    ASSERT_NE(focused(), nullptr);
    key(KeyCode::KEY_ENTER);
    seconds(0.7f);
    EXPECT_NE(shown<MenuScene>(), nullptr);
}

TEST_F(KeyboardPathTest, TheFocusWalksOnToTheNextPageOfLevelsAndTurnsIt) {
    // SetUp() has already launched the game, but this is early enough, as the value matters only
    // once the level screen is built. 100 opens the whole season, so the focus has open blocks on
    // the second page to move to.
    storeInt("max_classical_level_1", 100);
    MenuScene* menu = shown<MenuScene>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(tabTo(menu->getMainMenu()->getChildByTag(MenuScene::TAG_CLASSICAL)));
    key(KeyCode::KEY_ENTER);
    seconds(0.7f);
    seconds(0.6f);
    key(KeyCode::KEY_RIGHT_ARROW);
    key(KeyCode::KEY_ENTER);
    seconds(1.2f);
    LevelScene* levels = shown<LevelScene>();
    ASSERT_NE(levels, nullptr);
    key(KeyCode::KEY_RIGHT_ARROW);
    ASSERT_NE(focused(), nullptr);
    // A page is five blocks wide, so the focus passes its right edge well within 12 presses; the
    // loop ends as soon as the page number changes.
    for (int i = 0; i < 12 && levels->getCurrentPage() == 0; ++i) {
        key(KeyCode::KEY_RIGHT_ARROW);
    }
    EXPECT_EQ(levels->getCurrentPage(), 1);
    seconds(0.3f);
    // The focused level is on the screen now.
    const reef::Vec2 at = reef::MenuFocus::centreOf(focused());
    // Blocks of the second page stand one screen width to the right, so the centre falls within
    // the screen only once the page has slid in.
    EXPECT_GT(at.x, 0.0f);
    EXPECT_LT(at.x, 640.0f);
}

TEST_F(KeyboardPathTest, MSwitchesTheSoundOnTheMenu) {
    // The test compares with the setting it found, so it holds whether the sound starts on or off.
    const bool before = Config::isSoundOn();
    key(KeyCode::KEY_M);
    EXPECT_NE(Config::isSoundOn(), before);
}

}  // namespace

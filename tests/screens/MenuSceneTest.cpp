/*
 * Drives the main menu on the headless backend and checks its layout, items, sound switch, exit
 * dialog and leave animation. A test launches the game, steps it frame by frame, taps items at
 * their world positions, then reads node state, the captured log or the settings file. Items are
 * found by tag in the main menu and by picture in the exit dialog. Waits are counted at 60 frames
 * a second, so 0.6 seconds means 36 steps, and they decide whether an animation is still running
 * at the next check.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Layout.h"
#include "game/host/HostActivity.h"
#include "game/host/RecordingHostActivity.h"
#include "game/module/GameModule.h"
#include "game/persist/GameConfig.h"
#include "game/present/VisibleBounds.h"
#include "game/screens/AchivementScene.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/screens/ScreensTestBase.h"

namespace {

// A node's position is relative to its parent, while taps take screen coordinates, so the parent
// converts it. The node must have a parent.
reef::Vec2 worldPositionOf(const reef::Node* node) {
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

bool showsFrame(const reef::Node* picture, const char* frame) {
    const auto* sprite = dynamic_cast<const reef::Sprite*>(picture);
    return sprite != nullptr &&
           sprite->isFrameDisplayed(reef::SpriteFrameCache::getInstance().findSpriteFrame(frame));
}

// The item of the exit dialog whose normal picture is frame.
reef::Node* exitItem(MenuScene* menu, const char* frame) {
    // Looks two levels down: menus among the dialog's children, then sprite items inside those
    // menus. The first match wins; null means none shows the frame, which callers assert on before
    // tapping.
    for (reef::Node* child : menu->getExitLayer()->getChildren()) {
        if (auto* items = dynamic_cast<reef::Menu*>(child)) {
            for (reef::Node* node : items->getChildren()) {
                auto* item = dynamic_cast<reef::MenuItemSprite*>(node);
                if (item != nullptr && showsFrame(item->getNormalImage(), frame)) {
                    return item;
                }
            }
        }
    }
    return nullptr;
}

}  // namespace

// Gives the tests short access to the menu on show. menu() is null once another scene runs, and
// item() goes through it without checking, so assert on menu() first where the scene may have
// changed. item() yields null for a tag that is absent or not a sprite item.
class MenuSceneTest : public ScreensTestBase {
protected:
    MenuScene* menu() const { return shown<MenuScene>(); }
    reef::MenuItemSprite* item(int tag) const {
        return dynamic_cast<reef::MenuItemSprite*>(menu()->getMainMenu()->getChildByTag(tag));
    }
    void tapItem(int tag) { tap(worldPositionOf(item(tag))); }
};

TEST_F(MenuSceneTest, StartUpLogsItsLinesInOrderAndOpensTheMenu) {
    launch();
    frames(1);
    const std::vector<std::string> expected = {"[GameModule] Language: English",
                                               "[GameModule] View width,height: 640, 1136",
                                               "count:0",
                                               "MenuScene init",
                                               "MenuScene onEnter",
                                               "MenuScene: transition did finish"};
    // Starting at -1 lets the first line sit at index 0. A missing line stops the loop before its
    // own -1 could loosen the next order check.
    int previous = -1;
    for (const std::string& line : expected) {
        const int at = logIndex(line);
        ASSERT_GE(at, 0) << "missing: " << line;
        EXPECT_GT(at, previous) << "out of order: " << line;
        previous = at;
    }
    ASSERT_NE(menu(), nullptr);
    for (int tag : {MenuScene::TAG_CONTINUE, MenuScene::TAG_PUZZLE, MenuScene::TAG_CLASSICAL,
                    MenuScene::TAG_ARCADE, MenuScene::TAG_RANK, MenuScene::TAG_SOUND}) {
        EXPECT_NE(item(tag), nullptr) << tag;
    }
}

TEST_F(MenuSceneTest, ModeItemsStackDownwardsTwentyApartAndTheLogoDropsIn) {
    launch();
    const int order[] = {MenuScene::TAG_CONTINUE, MenuScene::TAG_PUZZLE, MenuScene::TAG_CLASSICAL,
                         MenuScene::TAG_ARCADE};
    EXPECT_EQ(item(order[0])->getPosition(),
              reef::Vec2(Layout::MENU_BUTTON_TOP_X, Layout::MENU_BUTTON_TOP_Y));
    for (int i = 1; i < 4; ++i) {
        const reef::Node* above = item(order[i - 1]);
        const reef::Node* below = item(order[i]);
        // Positions are taken as item centres, so half a height leads to the facing edges. With
        // heights of 100 and centres at 500 and 380, the edges are 450 and 430 and the gap is 20.
        const float gap = (above->getPositionY() - above->getContentSize().height / 2) -
                          (below->getPositionY() + below->getContentSize().height / 2);
        EXPECT_FLOAT_EQ(gap, MenuScene::ITEM_GAP);
        EXPECT_FLOAT_EQ(below->getPositionX(), above->getPositionX());
    }
    reef::Node* logo = menu()->getChildByTag(MenuScene::TAG_LOGO);
    ASSERT_NE(logo, nullptr);
    // Checked before the test steps a frame, while the logo is still at its start above the
    // screen; the next 36 frames bring it to rest.
    EXPECT_GT(logo->getPositionY(), Layout::HEIGHT);
    seconds(0.6f);
    EXPECT_EQ(logo->getPosition(), reef::Vec2(Layout::MENU_LOGO_X, Layout::MENU_LOGO_Y));
    EXPECT_EQ(logo->getOpacity(), 255);
}

TEST_F(MenuSceneTest, SoundItemShowsTheStoredSwitchAndATapFlipsItOnDisk) {
    for (bool storedOn : {false, true}) {
        SCOPED_TRACE(storedOn ? "stored on" : "stored off");
        storeBool("sound_switch", storedOn);
        // The second pass launches again in the same process, so the director is reset here and
        // the module is ended at the bottom of the loop.
        reef::Director::getInstance().reset();
        launch();
        EXPECT_TRUE(showsFrame(item(MenuScene::TAG_SOUND)->getNormalImage(),
                               storedOn ? "sound_normal.png" : "sound_disable.png"));
        tapItem(MenuScene::TAG_SOUND);
        EXPECT_TRUE(showsFrame(item(MenuScene::TAG_SOUND)->getNormalImage(),
                               storedOn ? "sound_disable.png" : "sound_normal.png"));
        // The fallback is the value from before the tap, so a lost key reads as unchanged and
        // fails. storedBool drops the loaded settings first, which makes this a read of the file.
        EXPECT_EQ(storedBool("sound_switch", storedOn), !storedOn);
        GameModule::end();
    }
}

TEST_F(MenuSceneTest, BackKeyOpensAndClosesTheExitDialog) {
    launch();
    EXPECT_FALSE(menu()->getExitLayer()->isVisible());
    back();
    EXPECT_TRUE(menu()->isExitShown());
    EXPECT_TRUE(menu()->getDimLayer()->isVisible());
    EXPECT_TRUE(menu()->getExitLayer()->isVisible());
    seconds(0.6f);
    EXPECT_FLOAT_EQ(menu()->getExitLayer()->getScale(), 1.0f);
    back();
    // The flag and the dim layer must change within the single frame that back() steps, while the
    // dialog layer gets 24 more frames to shrink before it has to be hidden.
    EXPECT_FALSE(menu()->isExitShown());
    EXPECT_FALSE(menu()->getDimLayer()->isVisible());
    seconds(0.4f);
    EXPECT_FALSE(menu()->getExitLayer()->isVisible());
    EXPECT_FLOAT_EQ(menu()->getExitLayer()->getScale(), MenuScene::EXIT_HIDDEN_SCALE);
}

TEST_F(MenuSceneTest, WhileTheDialogShowsTheSoundItemIgnoresTaps) {
    launch();
    back();
    seconds(0.6f);
    tapItem(MenuScene::TAG_SOUND);
    // Nothing was stored before, so the fallback true stands for an untouched switch; a tap that
    // got through would have written false.
    EXPECT_TRUE(storedBool("sound_switch", true));
    EXPECT_TRUE(showsFrame(item(MenuScene::TAG_SOUND)->getNormalImage(), "sound_normal.png"));
}

TEST_F(MenuSceneTest, NoItemHidesTheDialogAndYesEndsTheGameOnce) {
    launch();
    back();
    seconds(0.6f);
    reef::Node* no = exitItem(menu(), "no_normal.png");
    ASSERT_NE(no, nullptr);
    tap(worldPositionOf(no));
    EXPECT_FALSE(menu()->isExitShown());
    EXPECT_FALSE(reef::Director::getInstance().isEnded());
    seconds(0.4f);
    back();
    seconds(0.6f);
    reef::Node* yes = exitItem(menu(), "yes_normal.png");
    ASSERT_NE(yes, nullptr);
    tap(worldPositionOf(yes));
    EXPECT_TRUE(reef::Director::getInstance().isEnded());
}

TEST_F(MenuSceneTest, WhileTheDialogShowsOnlyItsOwnItemsAnswer) {
    launch();
    back();
    seconds(0.6f);
    // The dialog's text lies over the continue item; the records item is outside the dialog.
    for (int tag : {MenuScene::TAG_CONTINUE, MenuScene::TAG_PUZZLE, MenuScene::TAG_RANK,
                    MenuScene::TAG_ARCADE}) {
        tapItem(tag);
    }
    // Leaving takes well under a second, so had one of the taps been accepted, another scene would
    // be running by now and menu() would be null.
    seconds(1.0f);
    ASSERT_NE(menu(), nullptr);
    EXPECT_FALSE(menu()->isLeaving());
    EXPECT_TRUE(menu()->isExitShown());

    // Once it is closed, the menu answers again at once.
    reef::Node* no = exitItem(menu(), "no_normal.png");
    ASSERT_NE(no, nullptr);
    tap(worldPositionOf(no));
    EXPECT_FALSE(menu()->isExitShown());
    tapItem(MenuScene::TAG_RANK);
    seconds(0.6f);
    EXPECT_NE(shown<AchivementScene>(), nullptr);
}

TEST_F(MenuSceneTest, TheExitDialogGrowsFromTheCentreAndStaysWholeOnTheScreen) {
    launch();
    back();
    float biggest = 0.0f;
    // Covers the opening in 36 single steps, since the dialog could stick out of the screen midway
    // and still come to rest in the right place.
    for (int frame = 0; frame < 36; ++frame) {
        frames(1);
        const reef::Rect box = VisibleBounds::inWorld(menu()->getExitLayer());
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), static_cast<float>(Layout::WIDTH));
        EXPECT_GE(box.getMinY(), 0.0f);
        EXPECT_LE(box.getMaxY(), static_cast<float>(Layout::HEIGHT));
        EXPECT_NEAR(box.getMidX(), static_cast<float>(Layout::HALF_WIDTH), 1.0f);
        biggest = std::max(biggest, menu()->getExitLayer()->getScale());
    }
    // It still swells past its resting size on the way in.
    EXPECT_GT(biggest, 1.05f);
    EXPECT_FLOAT_EQ(menu()->getExitLayer()->getScale(), 1.0f);
}

// One mode item and the mode it leads to. storedMode is compared with both the season select's
// mode and the saved current_game_mode.
struct ModeItemCase {
    const char* name;
    int tag;
    int storedMode;
};

class MenuModeItemTest : public MenuSceneTest,
                         public ::testing::WithParamInterface<ModeItemCase> {};

TEST_P(MenuModeItemTest, LeavesInHalfASecondThenOpensTheSeasonSelectOfItsMode) {
    launch();
    tapItem(GetParam().tag);
    // The tap itself steps one frame, so this check falls at frame 19 and the next at frame 37:
    // the menu must still be there at the first and be replaced by the second.
    seconds(0.3f);
    ASSERT_NE(menu(), nullptr) << "the leave animation is still running";
    EXPECT_TRUE(menu()->isLeaving());
    seconds(0.3f);
    WorldSelectScene* worlds = shown<WorldSelectScene>();
    ASSERT_NE(worlds, nullptr);
    EXPECT_EQ(worlds->getBrowsedMode(), GetParam().storedMode);
    EXPECT_EQ(storedInt("current_game_mode", -1), GetParam().storedMode);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MenuModeItemTest,
    ::testing::Values(ModeItemCase{"puzzle", MenuScene::TAG_PUZZLE, MODE_PUZZLE},
                      ModeItemCase{"classical", MenuScene::TAG_CLASSICAL, MODE_CLASSICAL}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, LeavingSendsModeItemsSidewaysInTurnTheSmallOnesDownAndTheLogoUp) {
    launch();
    seconds(0.6f);
    struct Way {
        int tag;
        float dx;
        float dy;
    };
    const Way ways[] = {{MenuScene::TAG_CONTINUE, 1, 0},  {MenuScene::TAG_PUZZLE, -1, 0},
                        {MenuScene::TAG_CLASSICAL, 1, 0}, {MenuScene::TAG_ARCADE, -1, 0},
                        {MenuScene::TAG_RANK, 0, -1},     {MenuScene::TAG_SOUND, 0, -1}};
    std::vector<reef::Vec2> before;
    for (const Way& way : ways) {
        before.push_back(item(way.tag)->getPosition());
    }
    reef::Node* logo = menu()->getChildByTag(MenuScene::TAG_LOGO);
    const float logoY = logo->getPositionY();
    tapItem(MenuScene::TAG_CLASSICAL);
    // Stops 25 frames into the leave, short of the scene change, so the nodes still exist to be
    // measured.
    seconds(0.4f);
    for (size_t i = 0; i < before.size(); ++i) {
        const reef::Vec2 moved = item(ways[i].tag)->getPosition() - before[i];
        SCOPED_TRACE(ways[i].tag);
        // The first sum is the distance along the expected direction, the second the movement
        // across it. An item moved by (-120, 0) with the way (-1, 0) gives 120 and 0; a move the
        // wrong way would come out negative.
        EXPECT_GT(moved.x * ways[i].dx + moved.y * ways[i].dy, 50.0f);
        EXPECT_FLOAT_EQ(moved.x * ways[i].dy + moved.y * ways[i].dx, 0.0f);
    }
    EXPECT_GT(logo->getPositionY(), logoY + 50.0f);
    EXPECT_LT(logo->getOpacity(), 255);
}

TEST_F(MenuSceneTest, ASecondItemTappedWhileLeavingIsIgnored) {
    launch();
    tapItem(MenuScene::TAG_PUZZLE);
    frames(2);
    // Uses the layout place of the rank item rather than its current position, which the leave
    // animation may already be changing.
    tap(reef::Vec2(Layout::MENU_RANK_X, Layout::MENU_RANK_Y));
    seconds(1.0f);
    EXPECT_NE(shown<WorldSelectScene>(), nullptr);
    EXPECT_EQ(logCount("MenuScene init"), 1);
}

struct ContinueCase {
    const char* name;
    int storedMode;  // -1: nothing stored
    TargetScenes target;
};

class MenuContinueTest : public MenuSceneTest,
                         public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(MenuContinueTest, LeadsToTheGameOfTheStoredModeThroughTheLoadingScreen) {
    if (GetParam().storedMode >= 0) {
        // The continue item goes by this key, not by current_game_mode, which the mode items
        // write. It is stored before the launch, as a previous run would have done.
        storeInt("game_mode", GetParam().storedMode);
    }
    launch();
    tapItem(MenuScene::TAG_CONTINUE);
    seconds(0.55f);
    EXPECT_GE(
        logIndex("MenuScene gamemode:" +
                 std::to_string(GetParam().storedMode >= 0 ? GetParam().storedMode : MODE_PUZZLE)),
        0);
    seconds(0.5f);
    EXPECT_GE(logIndex("LoadingScene onEnter"), 0);
    // The scene makers note their target when called, so one entry shows that the loading screen
    // built one game and no more.
    ASSERT_EQ(madeTargets.size(), 1u);
    EXPECT_EQ(madeTargets[0], GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(StoredModes, MenuContinueTest,
                         ::testing::Values(ContinueCase{"fresh_install", -1, TARGET_PUZZLE},
                                           ContinueCase{"classical", MODE_CLASSICAL,
                                                        TARGET_CLASSICAL},
                                           ContinueCase{"puzzle", MODE_PUZZLE, TARGET_PUZZLE},
                                           ContinueCase{"arcade", MODE_ARCADE, TARGET_ARCADE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuSceneTest, ArcadeItemStoresTheModeAndOpensTheArcadeGame) {
    launch();
    tapItem(MenuScene::TAG_ARCADE);
    seconds(1.2f);
    ASSERT_EQ(madeTargets.size(), 1u);
    EXPECT_EQ(madeTargets[0], TARGET_ARCADE);
    EXPECT_EQ(storedInt("current_game_mode", -1), MODE_ARCADE);
}

TEST_F(MenuSceneTest, RateMeItemAsksTheHostForTheRatingPageAndLeavesTheDialogOpen) {
    RecordingHostActivity host;
    HostActivity::install(&host);
    launch();
    back();
    seconds(0.6f);
    reef::Node* rate = exitItem(menu(), "rate_me_normal.png");
    ASSERT_NE(rate, nullptr);
    // Its top stands above the dialog frame's top by the gap.
    const reef::Node* frame = rate->getParent()->getParent()->getChildren().front();
    // The frame is the first child of the layer that holds the item's menu, so the order of
    // children matters. Tops are compared without conversion, which holds while that menu sits at
    // the layer's origin. An item centred at 700 with height 60 has its top at 730, and the
    // frame's top must be the gap below that.
    EXPECT_FLOAT_EQ(
        rate->getPositionY() + rate->getContentSize().height / 2,
        frame->getPositionY() + frame->getContentSize().height / 2 + Layout::EXIT_LAYER_TOP_GAP);
    tap(worldPositionOf(rate));
    // host is a local of this test, so the pointer to it is withdrawn once the tap has been
    // handled; its recorded calls stay readable.
    HostActivity::install(nullptr);
    EXPECT_EQ(host.countCalls("doRateMe"), 1);
    EXPECT_TRUE(menu()->isExitShown());
    EXPECT_FALSE(reef::Director::getInstance().isEnded());
}

/*
 * Checks the overlays that cover a running game when it is paused, lost or won, once for each mode
 * in the table at the end. A table row says which items the pause and failed overlays offer and
 * which log lines the mode's screen writes, and the tests read it through GetParam(). Each test
 * calls start() to store level 1 and open the screen, then works it by taps, item presses and
 * waits. Overlays take time to come and go, so the tests wait before they check visibility or the
 * log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Menu.h"
#include "engine/core/MenuItemSprite.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Layout.h"
#include "game/modes/GameScene.h"
#include "game/persist/Config.h"
#include "tests/modes/ModesTestBase.h"

namespace {

// The item lists hold picture frame names as they show with the sound off, so a row names
// sound_disable.png and not sound_normal.png. An item left out of a list is expected to be absent
// from that overlay.
struct OverlayCase {
    const char* name;
    GameModes mode;
    std::vector<const char*> pauseItems;
    std::vector<const char*> failedItems;
    const char* logName;
    // Covers the init, onEnter, transition and onExit lines: one of each when true, none when
    // false. The rows combine it freely with logsItsEnd: Puzzle has false and true, Arcade true
    // and false.
    bool logsItsLife;
    bool logsItsEnd;
};

// The first test looks up only these frames, so an item added to a row but not here would go
// unchecked.
const std::vector<const char*> ALL_ITEMS = {
    "play_normal.png",       "replay_normal.png",    "home_normal.png",
    "sound_disable.png",     "sound_normal.png",     "select_level_normal.png",
    "next_level_normal.png", "aim_guide_normal.png", "aim_guide_disable.png"};

// The comparison is by text because frame is a std::string; two const char* would be compared by
// address.
bool contains(const std::vector<const char*>& items, const std::string& frame) {
    for (const char* item : items) {
        if (frame == item) {
            return true;
        }
    }
    return false;
}

}  // namespace

class OverlayTest : public ModesTestBase, public ::testing::WithParamInterface<OverlayCase> {
protected:
    static bool onItemOf(reef::Node* overlay, reef::Vec2 at) {
        for (reef::Node* child : overlay->getChildren()) {
            auto* menu = dynamic_cast<reef::Menu*>(child);
            if (menu != nullptr && menu->getItemForTouch(at) != nullptr) {
                return true;
            }
        }
        return false;
    }
    // Where an item of an overlay stands when the overlay rests over the screen.
    reef::Vec2 restingPosition(reef::Node* overlay, const char* frame) {
        // An item is matched by the picture it shows now, so a switched item is found only under
        // its current frame. The position is the item's own, with no conversion through the menu
        // or the overlay.
        for (reef::Node* child : overlay->getChildren()) {
            auto* menu = dynamic_cast<reef::Menu*>(child);
            // A child that is no menu gives an empty list, so the inner loop is skipped for it.
            for (reef::Node* node : menu ? menu->getChildren() : std::vector<reef::Node*>{}) {
                auto* item = dynamic_cast<reef::MenuItemSprite*>(node);
                auto* picture =
                    item ? dynamic_cast<reef::Sprite*>(item->getNormalImage()) : nullptr;
                if (picture && picture->isFrameDisplayed(
                                   reef::SpriteFrameCache::getInstance().findSpriteFrame(frame))) {
                    return node->getPosition();
                }
            }
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a point must
        // still be returned.
        ADD_FAILURE() << "no item " << frame;
        return reef::Vec2();
    }
    // Tests call this themselves instead of getting it from SetUp, which leaves room to change
    // settings before the screen opens.
    void start() {
        storeCurrentLevel(GetParam().mode, 1);
        open(GetParam().mode);
    }
};

TEST_P(OverlayTest, EachOverlayOffersTheItemsOfItsMode) {
    // With the sound switched off before the game, the sound item says so from the start.
    Config::setSound(false);
    start();
    for (const char* frame : ALL_ITEMS) {
        // Comparing two booleans fails both for a missing item and for an unwanted one. For
        // Arcade, select_level_normal.png must give false on both sides.
        EXPECT_EQ(hasItem(screen()->getPauseLayer(), frame), contains(GetParam().pauseItems, frame))
            << "pause overlay: " << frame;
        EXPECT_EQ(hasItem(screen()->getLevelFailedLayer(), frame),
                  contains(GetParam().failedItems, frame))
            << "failed overlay: " << frame;
    }
}

TEST_P(OverlayTest, TheSoundItemSwitchesTheSoundAndItsPicture) {
    start();
    tap(pauseButton());
    seconds(0.6f);
    // The item is addressed by its current picture, so after this press the same item has to be
    // asked for as sound_disable.png.
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "sound_normal.png"));
    EXPECT_FALSE(Config::isSoundOn());
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "sound_disable.png"));
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "sound_disable.png"));
    EXPECT_TRUE(Config::isSoundOn());
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "sound_normal.png"));
}

TEST_P(OverlayTest, ThePauseOverlayComesAndGoes) {
    start();
    tap(pauseButton());
    seconds(0.6f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    EXPECT_TRUE(screen()->getMaskLayer()->isVisible());
    EXPECT_TRUE(screen()->getPauseLayer()->isVisible());
    // At rest the overlay covers the screen exactly.
    EXPECT_EQ(screen()->getPauseLayer()->convertToWorldSpace(reef::Vec2(0, 0)), reef::Vec2(0, 0));
    EXPECT_FLOAT_EQ(screen()->getPauseLayer()->getScale(), 1.0f);

    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "play_normal.png"));
    seconds(0.6f);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
    EXPECT_FALSE(screen()->getMaskLayer()->isVisible());
    EXPECT_FALSE(screen()->getPauseLayer()->isVisible());
}

TEST_P(OverlayTest, EnteringAndLeavingAreLoggedByTheirScreens) {
    start();
    tap(pauseButton());
    seconds(0.6f);
    ASSERT_TRUE(pressItem(screen()->getPauseLayer(), "home_normal.png"));
    // The leaving screen needs this time to go, since its onExit and deconstructor lines are
    // counted below.
    seconds(1.0f);
    const std::string name = GetParam().logName;
    // An exact count catches a line logged twice as well as a missing one.
    const int life = GetParam().logsItsLife ? 1 : 0;
    EXPECT_EQ(logCount(name + " init..."), life);
    EXPECT_EQ(logCount(name + " onEnter"), life);
    EXPECT_EQ(logCount(name + ": transition did finish"), life);
    EXPECT_EQ(logCount(name + " onExit"), life);
    const int end = GetParam().logsItsEnd ? 1 : 0;
    EXPECT_EQ(logCount(name + " deconstructor begin"), end);
    EXPECT_EQ(logCount(name + " deconstructor end"), end);
}

TEST_P(OverlayTest, AnOverlayTakesOnlyItsOwnTapsNotThoseOfWhatLiesUnderIt) {
    start();
    if (GetParam().mode == MODE_ARCADE) {
        // The run is lost behind the pause overlay.
        tap(pauseButton());
        ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
        loseTheLevel();
    } else {
        // The level is won in the half second before the pause button is pressed.
        leaveOneRowForTheShot();
        tap(straightUp());
        untilResolved();
        tap(pauseButton());
        ASSERT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
        // The win was settled before the pause, and this wait lets its result come up over the
        // pause overlay.
        seconds(3.0f);
    }
    const int ended = screen()->getState();
    ASSERT_TRUE(ended == GameScene::STATE_CLEARED || ended == GameScene::STATE_FAILED);
    // Kept only for comparison: a home, replay or level item that answered would put another
    // screen in its place.
    GameScene* before = screen();
    std::vector<reef::Vec2> taps = {
        reef::Vec2(static_cast<float>(Layout::HALF_WIDTH), static_cast<float>(Layout::HALF_HEIGHT)),
        pauseButton()};
    reef::Node* result = ended == GameScene::STATE_CLEARED ? screen()->getLevelClearedLayer()
                                                           : screen()->getLevelFailedLayer();
    for (const char* frame : GetParam().pauseItems) {
        // The list names the sound item as it shows with the sound off; here it is on.
        const bool sound = std::string(frame) == "sound_disable.png";
        const reef::Vec2 at =
            restingPosition(screen()->getPauseLayer(), sound ? "sound_normal.png" : frame);
        // Where the result's own item lies over it, that item rightly answers.
        if (!onItemOf(result, at)) {
            taps.push_back(at);
        }
    }
    // Two points are there from the start, so at least three pause items must lie uncovered by the
    // result, out of four in Arcade and six in the other modes. With fewer the loop below would
    // prove little.
    ASSERT_GE(taps.size(), 5u);

    // A tap on the panel's words, on the pause button and on every item of the pause overlay
    // under the result does nothing.
    for (reef::Vec2 at : taps) {
        tap(at);
    }
    // Longer than the second that leaving by the home item is given above, so a wrongly started
    // change of screen would show.
    seconds(1.5f);
    ASSERT_EQ(screen(), before);
    EXPECT_EQ(screen()->getState(), ended);
    EXPECT_TRUE(Config::isSoundOn()) << "the hidden sound item answered";
}

// The values follow the member order of OverlayCase, and the two closing booleans could be swapped
// without a compile error. The name becomes the test's suffix, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, OverlayTest,
    ::testing::Values(
        OverlayCase{"Classical",
                    MODE_CLASSICAL,
                    {"play_normal.png", "replay_normal.png", "home_normal.png", "sound_disable.png",
                     "select_level_normal.png", "aim_guide_disable.png"},
                    {"replay_normal.png", "select_level_normal.png", "next_level_normal.png"},
                    "ClassicalScene",
                    true,
                    true},
        OverlayCase{"Puzzle",
                    MODE_PUZZLE,
                    {"play_normal.png", "replay_normal.png", "home_normal.png", "sound_disable.png",
                     "select_level_normal.png", "aim_guide_disable.png"},
                    {"replay_normal.png", "select_level_normal.png", "next_level_normal.png"},
                    "PuzzleScene",
                    false,
                    true},
        OverlayCase{
            "Arcade",
            MODE_ARCADE,
            {"play_normal.png", "home_normal.png", "sound_disable.png", "aim_guide_disable.png"},
            {"replay_normal.png"},
            "ArcadeScene",
            true,
            false}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return std::string(info.param.name); });

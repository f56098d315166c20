/*
 * Drives the game through a simulated keyboard and pad and checks that aiming, firing, swapping,
 * pausing, muting and leaving a result screen work as they do by touch. The parameterised tests
 * open level 1 of each mode in SetUp; the plain ones at the end open the mode they need
 * themselves. Input goes to the backend and takes effect when frames run, which is why the helpers
 * step one frame after a press and why longer waits follow shots, swaps and overlays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/MenuItemSprite.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Sprite.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/Layout.h"
#include "game/board/StatisticsData.h"
#include "game/modes/AimSteering.h"
#include "game/modes/GameLayer.h"
#include "game/persist/Config.h"
#include "game/play/BubbleLayer.h"
#include "game/screens/MenuScene.h"
#include "game/screens/WorldSelectScene.h"
#include "tests/ModeName.h"
#include "tests/modes/ModesTestBase.h"

namespace {

using reef::ControllerButtons;
using reef::KeyCode;

// The arguments are x then y, so the angle is measured from straight up and grows to the right: a
// velocity of (1, 1) gives a quarter of pi. That matches the gun's rotation once converted to
// radians.
float directionOf(const Bubble* bubble) {
    return std::atan2(bubble->getVelocityX(), bubble->getVelocityY());
}

}  // namespace

// The keyboard and the pad play every mode as a finger does.
class DesktopControlsTest : public ModesTestBase, public ::testing::WithParamInterface<GameModes> {
protected:
    // The base must be set up first, since storing the level and opening the mode rely on it.
    void SetUp() override {
        ModesTestBase::SetUp();
        storeCurrentLevel(GetParam(), 1);
        open(GetParam());
    }
    void key(KeyCode code, int32_t modifiers = reef::MODIFIER_NONE) {
        backend.pressKey(code, modifiers);
        frames(1);
    }
    void button(ControllerButtons pressed) {
        backend.pressButton(pressed);
        frames(1);
    }
    float gunAngle() const { return game()->getGun()->getRotation(); }
    int shots() const { return grid()->getStatisticsData()->getShootBubbleCount(); }
    // The focused item of the screen, if any.
    static reef::MenuItem* focused() {
        // Null when nothing has the focus, which is the normal state while the game runs.
        return reef::Director::getInstance().getMenuFocus().getFocusedItem();
    }
};

TEST_P(DesktopControlsTest, ArrowsTurnTheGunInFineAndCoarseStepsWithinItsReach) {
    key(KeyCode::KEY_RIGHT_ARROW);
    key(KeyCode::KEY_RIGHT_ARROW);
    EXPECT_FLOAT_EQ(gunAngle(), 2.0f * AimSteering::FINE_STEP);
    key(KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT);
    // Two fine steps right and one coarse step left add up; Shift makes the step coarse and right
    // is positive.
    EXPECT_FLOAT_EQ(gunAngle(), 2.0f * AimSteering::FINE_STEP - AimSteering::COARSE_STEP);
    // Forty coarse presses arrive within one frame and push far past the limit; the gun must stop
    // exactly at it.
    for (int i = 0; i < 40; ++i) backend.pressKey(KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT);
    frames(1);
    EXPECT_FLOAT_EQ(gunAngle(), -GameLayer::MAX_AIM_DEGREES);
    // Turning is not firing, and no menu takes the keys while the game runs.
    EXPECT_EQ(shots(), 0);
    EXPECT_EQ(focused(), nullptr);
}

TEST_P(DesktopControlsTest, AHeldKeyKeepsTurningUntilItIsLetGo) {
    backend.keyDown(KeyCode::KEY_RIGHT_ARROW);
    // The press itself turns one fine step, and the steady turning starts only after the hold
    // delay. So at this moment a single step is expected, with a small tolerance for frames around
    // the boundary.
    seconds(AimSteering::HOLD_DELAY);
    EXPECT_NEAR(gunAngle(), AimSteering::FINE_STEP, 0.6f);
    // One more second of holding adds FINE_SPEED degrees to the first step.
    seconds(1.0f);
    EXPECT_NEAR(gunAngle(), AimSteering::FINE_STEP + AimSteering::FINE_SPEED, 1.0f);
    backend.keyUp(KeyCode::KEY_RIGHT_ARROW);
    // The release needs a frame to arrive before the resting angle is read.
    frames(1);
    const float letGo = gunAngle();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(gunAngle(), letGo);
}

TEST_P(DesktopControlsTest, AKeyShotFliesWhereATouchOnTheGunsLineSends) {
    key(KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT);
    key(KeyCode::KEY_LEFT_ARROW, reef::MODIFIER_SHIFT);
    key(KeyCode::KEY_LEFT_ARROW);
    const float angle = gunAngle();
    // Held by reference because the bubble's velocity is read once more after its shot has
    // resolved, when the board may have let go of it.
    reef::RefPtr<Bubble> byKey = game()->getCurrentBubble();
    reef::RefPtr<Bubble> next = game()->getNextBubble();
    key(KeyCode::KEY_SPACE);
    EXPECT_EQ(shots(), 1);
    EXPECT_TRUE(board()->isShooting());
    // The next bubble moves up at once, while the fired one is still in flight.
    EXPECT_EQ(game()->getCurrentBubble(), next.get());
    EXPECT_NEAR(directionOf(byKey.get()), angle / GameLayer::DEGREES_PER_RADIAN, 1e-5f);
    untilResolved();
    seconds(0.2f);

    // A finger lifted on the line the gun points along sends its bubble the same way.
    reef::RefPtr<Bubble> byTouch = game()->getCurrentBubble();
    // Sine for x and cosine for y undo directionOf, giving the point 700 units along the gun's
    // line. At that distance the 0.002 radians allowed below are about 1.4 units sideways.
    const float radians = angle / GameLayer::DEGREES_PER_RADIAN;
    const reef::Vec2 onTheLine =
        game()->gunPosition() + reef::Vec2(std::sin(radians), std::cos(radians)) * 700.0f;
    tap(onTheLine);
    EXPECT_EQ(shots(), 2);
    EXPECT_NEAR(directionOf(byTouch.get()), directionOf(byKey.get()), 2e-3f);
    EXPECT_NEAR(gunAngle(), angle, 0.1f);
    untilResolved();
    seconds(0.2f);
    // Enter fires as Space does, and the pad's A as Enter.
    key(KeyCode::KEY_ENTER);
    EXPECT_EQ(shots(), 3);
    untilResolved();
    seconds(0.2f);
    button(ControllerButtons::A);
    EXPECT_EQ(shots(), 4);
}

TEST_P(DesktopControlsTest, TabDownAndThePadsXSwapAsATapOnTheSlotDoes) {
    // Round 0 taps the slot and sets the standard; Tab, Down and the pad's X must then do the
    // same. The two bubbles are read anew each round because the round before exchanged them.
    for (auto swap : {0, 1, 2, 3}) {
        reef::RefPtr<Bubble> current = game()->getCurrentBubble();
        reef::RefPtr<Bubble> next = game()->getNextBubble();
        ASSERT_TRUE(current && next);
        switch (swap) {
            case 0:
                tap(game()->getShooterBottom()->getPosition());
                break;
            case 1:
                key(KeyCode::KEY_TAB);
                break;
            case 2:
                key(KeyCode::KEY_DOWN_ARROW);
                break;
            default:
                button(ControllerButtons::X);
                break;
        }
        EXPECT_EQ(game()->getCurrentBubble(), next.get()) << swap;
        EXPECT_EQ(game()->getNextBubble(), current.get()) << swap;
        // The exchange is checked while it is still being animated: the bubbles have already
        // changed roles. The pause that follows gives the animation time before the next swap.
        EXPECT_TRUE(game()->isSwitching()) << swap;
        seconds(0.2f);
    }
    EXPECT_EQ(shots(), 0);
}

TEST_P(DesktopControlsTest, TheStickAndTheDpadAim) {
    button(ControllerButtons::DPAD_RIGHT);
    EXPECT_FLOAT_EQ(gunAngle(), AimSteering::FINE_STEP);
    backend.moveStick(reef::ControllerAxes::LEFT_X, -1.0f);
    seconds(0.5f);
    // Half a second at full left deflection takes off half of STICK_SPEED from the one step the
    // d-pad gave.
    EXPECT_NEAR(gunAngle(), AimSteering::FINE_STEP - 0.5f * AimSteering::STICK_SPEED, 2.0f);
    // A stick barely off its rest does nothing.
    backend.moveStick(reef::ControllerAxes::LEFT_X, AimSteering::STICK_DEAD_ZONE / 2.0f);
    // The new stick position must be taken in before the resting angle is read, or the last of the
    // fast turning would be counted as drift.
    frames(1);
    const float resting = gunAngle();
    seconds(0.5f);
    EXPECT_FLOAT_EQ(gunAngle(), resting);
}

TEST_P(DesktopControlsTest, TheBackKeyPausesAndResumesAndSoDoPAndStart) {
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    const Way ways[] = {
        {"escape", [this] { key(KeyCode::KEY_BACK); }},
        {"p", [this] { key(KeyCode::KEY_P); }},
        {"start", [this] { button(ControllerButtons::START); }},
        {"b", [this] { button(ControllerButtons::B); }},
    };
    // Every way is pressed twice, first to pause and then to resume, and the next one starts from
    // a running game.
    for (const Way& way : ways) {
        way.press();
        EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED) << way.name;
        EXPECT_TRUE(screen()->getPauseLayer()->isVisible()) << way.name;
        // Lets the overlay finish its entrance, so that the keys below meet it in place.
        seconds(0.6f);
        // Paused, the keys are the overlay's: they do not aim, fire or swap.
        key(KeyCode::KEY_RIGHT_ARROW);
        key(KeyCode::KEY_SPACE);
        // Nothing has aimed since the level opened, so any angle but zero would come from a key
        // that got through the pause.
        EXPECT_FLOAT_EQ(gunAngle(), 0.0f) << way.name;
        EXPECT_EQ(shots(), 0) << way.name;
        way.press();
        EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING) << way.name;
        seconds(0.6f);
        EXPECT_FALSE(screen()->getPauseLayer()->isVisible()) << way.name;
    }
}

TEST_P(DesktopControlsTest, OnThePauseOverlayTheFocusWalksItsItemsAndEnterPressesThem) {
    key(KeyCode::KEY_BACK);
    seconds(0.6f);
    reef::MenuItemSprite* play = itemOf(screen()->getPauseLayer(), "play_normal.png");
    ASSERT_NE(play, nullptr);
    // The focus starts on the way back into the game.
    key(KeyCode::KEY_DOWN_ARROW);
    // The first arrow press only sets the focus; it does not also move on to a neighbour.
    EXPECT_EQ(focused(), play);
    // The pause button under the mask is out of reach; Tab goes round the overlay's items.
    bool metPlay = false;
    // Eight presses are the limit, so a focus that never comes round to the play item fails the
    // test instead of looping for ever.
    for (int i = 0; i < 8; ++i) {
        key(KeyCode::KEY_TAB);
        ASSERT_NE(focused(), nullptr);
        // The item's parent is its menu and the menu's parent the overlay, so this proves the
        // focus stays inside the overlay.
        EXPECT_EQ(focused()->getParent()->getParent(), screen()->getPauseLayer());
        if (focused() == play) {
            metPlay = true;
            break;
        }
    }
    ASSERT_TRUE(metPlay);
    key(KeyCode::KEY_ENTER);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
}

TEST_P(DesktopControlsTest, MSwitchesTheSoundAndThePauseOverlaysPicture) {
    // The test toggles the sound off and on again, so it has to start with it on.
    ASSERT_TRUE(Config::isSoundOn());
    key(KeyCode::KEY_M);
    EXPECT_FALSE(Config::isSoundOn());
    // The overlay is not open here, yet its item must already show the right picture for the next
    // pause.
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "sound_disable.png"));
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PLAYING);
    key(KeyCode::KEY_M);
    EXPECT_TRUE(Config::isSoundOn());
    EXPECT_TRUE(hasItem(screen()->getPauseLayer(), "sound_normal.png"));
}

TEST_P(DesktopControlsTest, LosingTheWindowOrThePadPausesAndHeldKeysLetGo) {
    // The key is never let go in this test, so only the loss of focus can release it.
    backend.keyDown(KeyCode::KEY_RIGHT_ARROW);
    frames(1);
    backend.loseFocus();
    frames(1);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    EXPECT_TRUE(screen()->getPauseLayer()->isVisible());
    // Coming back does not resume by itself; the player does.
    backend.gainFocus();
    frames(1);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
    key(KeyCode::KEY_BACK);
    const float angle = gunAngle();
    // After resuming, a key still taken as held would turn the gun during this second.
    seconds(1.0f);
    EXPECT_FLOAT_EQ(gunAngle(), angle);

    // The game is running again, so this pause can only come from the lost pad.
    backend.disconnectPad();
    frames(1);
    EXPECT_EQ(screen()->getState(), GameScene::STATE_PAUSED);
}

INSTANTIATE_TEST_SUITE_P(Modes, DesktopControlsTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());

TEST_F(ModesTestBase, LosingFocusStopsTheClassicalBoardCreeping) {
    storeCurrentLevel(MODE_CLASSICAL, 1);
    open(MODE_CLASSICAL);
    seconds(1.0f);
    const float before = board()->getBoardOffset();
    seconds(1.0f);
    // Without this the test would pass on a board that never moved at all.
    ASSERT_GT(board()->getBoardOffset(), before);  // it creeps while the game runs
    backend.loseFocus();
    frames(1);
    // Read one frame after the focus is lost, when the pause is in force; three seconds later it
    // must be unchanged.
    const float held = board()->getBoardOffset();
    seconds(3.0f);
    EXPECT_FLOAT_EQ(board()->getBoardOffset(), held);
}

// The back key on a result overlay takes its way out.
TEST_F(ModesTestBase, BackOnTheClearedOverlayGoesToTheSeasons) {
    storeCurrentLevel(MODE_CLASSICAL, 2);
    open(MODE_CLASSICAL);
    winTheLevel();
    ASSERT_TRUE(screen()->getLevelClearedLayer()->isVisible());
    backend.pressKey(KeyCode::KEY_BACK);
    // Covers the change of screen; the shown scene is looked up only afterwards.
    seconds(1.5f);
    EXPECT_NE(shown<WorldSelectScene>(), nullptr);
}

TEST_F(ModesTestBase, BackOnThePuzzleFailedOverlayGoesToTheSeasons) {
    storeCurrentLevel(MODE_PUZZLE, 1);
    open(MODE_PUZZLE);
    loseTheLevel();
    ASSERT_TRUE(screen()->getLevelFailedLayer()->isVisible());
    // The pad's B stands in for the back key here, so both ways out are covered across these
    // tests.
    backend.pressButton(ControllerButtons::B);
    seconds(1.5f);
    EXPECT_NE(shown<WorldSelectScene>(), nullptr);
}

TEST_F(ModesTestBase, BackOnTheArcadeFailedOverlayGoesToTheMenu) {
    open(MODE_ARCADE);
    loseTheLevel();
    ASSERT_TRUE(screen()->getLevelFailedLayer()->isVisible());
    backend.pressKey(KeyCode::KEY_BACK);
    seconds(1.5f);
    EXPECT_NE(shown<MenuScene>(), nullptr);
}

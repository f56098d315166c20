/*
 * Follows single shots through the board layer: their speed, wall bounces, landing, contact with
 * other bubbles, and being turned back by a creature. Each test builds a text board, starts a
 * BoardPlayDriver with play, and fires with a horizontal ratio, where 0 goes straight up and a
 * negative value goes left. Tests of the flight itself step a known number of frames and read the
 * bubble, while tests of the outcome run until the shot is resolved and read the board. Most of
 * them repeat for the classical, puzzle and arcade modes.
 */
#include <cmath>

#include "game/board/Animal.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/present/SpriteFactory.h"
#include "tests/play/PlayFixture.h"

namespace {

class FlightTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {};

// A board that keeps the level open: one bubble in the far left corner, away from every path.
const std::vector<std::string> CORNER = {"a . . . . . . ."};

}  // namespace

TEST_P(FlightTest, AVerticalShotRisesTwoCappedStepsPerFrame) {
    play(GetParam(), makeBoard(CORNER));
    driver->stepFrames(40);  // the classical intro slide is over
    Bubble* shot = driver->fire(COLOR_B, 0.0f);
    ASSERT_NE(shot, nullptr);
    const float start = shot->getPositionY();
    driver->stepFrames(1);
    // The velocity is in units per second, so this is the way covered in one step of 1/60 s. The
    // layer makes two such steps in each frame, hence the factor 2 below.
    const float perStep = Layout::BUBBLE_VELOCITY / 60.0f;
    EXPECT_NEAR(shot->getPositionY() - start, 2 * perStep, 0.01f);
    // The bubble and its sprite hold separate positions; the layer must copy one to the other in
    // the same frame, or the picture would lag behind the collision.
    EXPECT_NEAR(shot->getSprite()->getPositionY(), shot->getPositionY(), 0.001f);

    // A stalled frame still integrates at most ANIMATION_INTERVAL_MIN per step.
    const float before = shot->getPositionY();
    // Calls the layer directly with the time of 12 normal frames. Without the cap the shot would
    // move 12 times as far and could jump over bubbles without touching them.
    driver->getLayer()->collision(0.2f);
    EXPECT_NEAR(shot->getPositionY() - before,
                2 * Layout::BUBBLE_VELOCITY * Layout::ANIMATION_INTERVAL_MIN, 0.01f);
}

TEST_P(FlightTest, AShotBouncesOffTheLeftWallInTheStepItsEdgeReachesIt) {
    play(GetParam(), makeBoard(CORNER));
    driver->stepFrames(40);
    const float ratio = -0.8f;
    Bubble* shot = driver->fire(COLOR_B, ratio);
    ASSERT_NE(shot, nullptr);
    // The step in which the truncated centre minus the radius first reaches the wall.
    const float vx = shot->getVelocityX();
    const float dt = 1.0f / 60.0f;
    float x = shot->getPositionX();
    int step = 0;
    // Repeats the flight one step at a time, with the same truncation to int as the comparison
    // with the wall. It ends because the negative ratio gives a negative vx.
    while (static_cast<int>(x) - Layout::BUBBLE_R > Layout::BOUND_X_MIN) {
        x += vx * dt;
        ++step;
    }
    // Two steps make one frame, rounded up: a bounce in step 7 or in step 8 both fall into frame
    // 4. After frame - 1 = 3 frames only 6 steps are done, so the shot must still be flying left.
    const int frame = (step + 1) / 2;
    driver->stepFrames(frame - 1);
    EXPECT_LT(shot->getVelocityX(), 0.0f);
    EXPECT_FALSE(shot->isBounced());
    driver->stepFrames(1);
    EXPECT_GT(shot->getVelocityX(), 0.0f);
    EXPECT_TRUE(shot->isBounced());
    EXPECT_FALSE(shot->isLanded()) << "an ordinary shot flies on after a wall";
}

TEST_P(FlightTest, AShotReachingTheCeilingLandsInRowZero) {
    play(GetParam(), makeBoard(CORNER));
    FIRE_AND_RESOLVE(COLOR_B, 0.0f);
    // x = 320 lies in column 4 of a long row.
    EXPECT_EQ(cell(4, 0), 'b');
    EXPECT_EQ(occupiedCells(), (std::vector<std::string>{"0,0", "4,0"}));
    EXPECT_FALSE(driver->getLayer()->isLevelCleared());
    EXPECT_FALSE(driver->getLayer()->isLevelFailed());
}

TEST_P(FlightTest, AShotFiredAfterTheLevelEndedIsIgnored) {
    play(GetParam(), makeBoard({". . . a a . . ."}));
    // Replaces the target of 1000000 set by makeBoard, so that arcade mode too can be won by the
    // one match of three made below.
    driver->getLayer()->getGrid()->setLevelScore(300);
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    ASSERT_TRUE(driver->getLayer()->isLevelCleared());
    // The result is not checked here: what matters is that the layer, once the level has ended,
    // takes no shot into flight.
    driver->fire(COLOR_B, 0.0f);
    EXPECT_FALSE(driver->getLayer()->isShooting());
    EXPECT_EQ(driver->getLayer()->getFlyingCount(), 0u);
}

TEST_P(FlightTest, ALayerGivenNoBoardStaysIdleAndIgnoresShots) {
    play(GetParam(), nullptr);
    driver->stepFrames(40);
    // The driver still makes and returns a bubble without a board; it is the layer that declines
    // to fly it, as the checks after the 60 frames show.
    EXPECT_NE(driver->fire(COLOR_A, 0.0f), nullptr);
    driver->stepFrames(60);
    EXPECT_FALSE(driver->getLayer()->isShooting());
    EXPECT_EQ(driver->getLayer()->getFlyingCount(), 0u);
    EXPECT_FALSE(driver->traceShot(COLOR_A, 0.0f).landed);
    // Must do nothing without a board, and in particular must not take the absence of bubbles for
    // a cleared level.
    driver->getLayer()->frozenAllBubbles();
    EXPECT_FALSE(driver->getLayer()->isLevelCleared());
    EXPECT_FALSE(driver->getLayer()->isLevelFailed());
}

INSTANTIATE_TEST_SUITE_P(Modes, FlightTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());

namespace {

// One gap and the row in which the shot must come to rest: row 4 when it touches the pair, row 0
// when it slips through to the ceiling.
struct ContactCase {
    float gap;  // horizontal distance of the two bubbles from the shot's line
    int landingRow;
};

class ContactTest : public PlayFixture, public ::testing::WithParamInterface<ContactCase> {};

}  // namespace

TEST_P(ContactTest, AShotBetweenTwoBubblesLandsOnlyWhenCloserThanTheContactDistance) {
    // Two bubbles of row 4 moved so that the vertical shot at x = 320 passes them at `gap`.
    play(MODE_PUZZLE, makeBoard({"a . . . . . . .", ". . . . . . .", ". . . . . . . .",
                                 ". . . . . . .", ". . . c . c . ."}));
    BubbleGrid* board = driver->getLayer()->getGrid();
    // The height is read before the move, so the pair shifts sideways only. setPosition leaves the
    // stored cells alone, which is why column 5 can still be looked up by its index afterwards.
    const float y = board->get(Bubble::gridIndex(3, 4))->getPositionY();
    board->get(Bubble::gridIndex(3, 4))->setPosition(320.0f - GetParam().gap, y);
    board->get(Bubble::gridIndex(5, 4))->setPosition(320.0f + GetParam().gap, y);
    FIRE_AND_RESOLVE(COLOR_B, 0.0f);
    // Stays at -1 if the shot was not stored at all, which matches neither expected row. The board
    // holds only colours a and c, so the one bubble of COLOR_B is the shot.
    int landedRow = -1;
    for (const reef::RefPtr<Bubble>& bubble : board->getAllBubbles()) {
        if (bubble->getType() == COLOR_B) {
            landedRow = bubble->getRow();
        }
    }
    EXPECT_EQ(landedRow, GetParam().landingRow);
}

INSTANTIATE_TEST_SUITE_P(Gaps, ContactTest,
                         ::testing::Values(ContactCase{54.0f, 0}, ContactCase{53.0f, 4}),
                         [](const ::testing::TestParamInfo<ContactCase>& info) {
                             // The fraction is cut off to make a valid test name, so two gaps with
                             // the same whole part would clash.
                             return "Gap" + std::to_string(static_cast<int>(info.param.gap));
                         });

namespace {
class CreatureTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {};
}  // namespace

TEST_P(CreatureTest, AShotTurnedDownByACreatureLeavesTheScreenAndBreaksTheCombo) {
    play(GetParam(), makeBoard({"h . . a a . . .", "g", "h", "g"}));
    // Completes three of a colour to start a combo of 1; without it the combo of 0 checked at the
    // end would prove nothing.
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    ASSERT_EQ(driver->getLayer()->getCombCount(), 1);

    // A tortoise standing across the middle of the field, on screen.
    Animal* tortoise = Animal::make();
    tortoise->setType(ANIMAL_TORTOISE);
    tortoise->setX(320);
    tortoise->setY(500);
    // The factory gets nothing but the animal, so its type and position are set first.
    tortoise->setSprite(SpriteFactory::productAnimal(tortoise));
    ASSERT_NE(tortoise->getSprite(), nullptr);
    driver->getScene()->addChild(tortoise->getSprite(), 4);
    // The sprite in the scene and the animal in the grid are registered separately: the first is
    // for drawing, the second lets the board know of the creature.
    driver->getLayer()->getGrid()->addAnimal(tortoise);

    const std::vector<std::string> cells = occupiedCells();
    // The flight list lets go of a shot that left the screen: the test keeps it to look at it.
    const reef::RefPtr<Bubble> shot(driver->fire(COLOR_B, 0.0f));
    ASSERT_LT(driver->stepUntilResolved(), BoardPlayDriver::RESOLVE_STEP_LIMIT);
    EXPECT_TRUE(shot->isHitAnimal());
    // A negative vertical velocity means the shot was sent back down, so it left through the
    // bottom and did not land.
    EXPECT_LT(shot->getVelocityY(), 0.0f);
    EXPECT_FALSE(shot->isLanded());
    EXPECT_EQ(occupiedCells(), cells) << "the shot never touched the board";
    EXPECT_EQ(driver->getLayer()->getCombCount(), 0);
    EXPECT_EQ(driver->getLayer()->getGrid()->getAnimals().size(), 1u) << "a tortoise is not broken";
}

INSTANTIATE_TEST_SUITE_P(Modes, CreatureTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());

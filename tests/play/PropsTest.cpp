/*
 * Fires shots that carry a prop, or that clear bubbles carrying props or stars, at small text
 * boards and checks the state at landing, during the effect and after it. Each test lays out a
 * board, fires through the shared driver and reads back scores, cells, sounds or offsets. Effects
 * that outlive the landing are followed with fireUntilLanded and frame counts, so the order of
 * reads and steps matters.
 */
#include <cmath>

#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/play/ClassicalBubbleLayer.h"
#include "game/present/LightingLayer.h"
#include "tests/play/PlayFixture.h"

namespace {

// Takes the mode as its parameter for the classical and arcade runs. The single-mode fixtures
// further down derive from it for the helpers alone, so a helper must not call GetParam(): under
// TEST_F there is no parameter to read.
class PropsTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {
protected:
    // Fires a bubble with a prop and runs frames until it has landed (its effects may go on).
    void fireUntilLanded(BubbleTypes type, PropsTypes props, float ratio = 0.0f) {
        ASSERT_NE(driver->fire(type, ratio, props), nullptr);
        for (int step = 0; step < BoardPlayDriver::RESOLVE_STEP_LIMIT; ++step) {
            // Testing before stepping stops on the very frame the count reaches zero, so effects
            // started by the landing are still pending for the caller.
            if (driver->getLayer()->getFlyingCount() == 0) {
                return;
            }
            driver->stepFrames(1);
        }
        FAIL() << "the shot never landed";
    }
    // Frames the prop particles take from the landed bubble in (3, 1) to the floor line.
    int particleFrames() const {
        // The row 1 centre lies one ROW_GAP below ROW_MAX_Y; taking off the board offset turns it
        // into a screen height. The offset is read live, so call this after the landing but before
        // the prop moves the board.
        const float y = static_cast<float>(Layout::ROW_MAX_Y - Layout::ROW_GAP);
        const float seconds = std::fabs(y - static_cast<float>(Layout::BOUND_Y_MIN) -
                                        driver->getLayer()->getBoardOffset()) /
                              BubbleLayer::PROP_PARTICLE_SPEED;
        return static_cast<int>(std::ceil(seconds * 60.0f));
    }
    int frameCount(float seconds) const { return static_cast<int>(std::ceil(seconds * 60.0f)); }
};

// Anchor column 0 down to row 4 keeps the boards open and deep enough for the arcade rules.
// The star on (3, 0) comes first in the cluster's order, yet only the thunder acts.
const std::vector<std::string> PAIR_AND_FAR_RED = {"h . . a* a . a .", "g . . . . . b", "h", "g",
                                                   "h"};

}  // namespace

// The shot joins the pair in (3, 0) and (4, 0), while thunder also reaches (6, 0), which touches
// neither. The checks fall in two halves: at landing the bolts are up and the board is whole;
// after stepUntilResolved the score, cells, star and sounds are final.
TEST_P(PropsTest, ThunderStrikesEveryBubbleOfItsColourAndResolvesThemAfterTheLightning) {
    play(GetParam(), makeBoard(PAIR_AND_FAR_RED));
    takeSounds();
    fireUntilLanded(COLOR_A, PROPS_THUNDER);
    LightingLayer* lightning = driver->getLayer()->getLightingLayer();
    EXPECT_TRUE(lightning->isVisible());
    EXPECT_EQ(lightning->getChildrenCount(), 3u) << "one bolt to each other red bubble";
    EXPECT_TRUE(driver->getLayer()->isPropsBusy());
    EXPECT_EQ(cell(6, 0), 'a') << "nothing is removed before the bolts fade";

    // Allows at most one frame more than the strike time, so the removal must follow the lightning
    // directly.
    ASSERT_LT(driver->stepUntilResolved(), frameCount(LightingLayer::STRIKE_TIME) + 2);
    // Jump scores numbered across all four reds, then the blue that hung from (6, 0) falls.
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{100 + 100 + 100 + 200 + 50});
    EXPECT_EQ(occupiedCells(), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3", "0,4"}));
    EXPECT_FALSE(lightning->isVisible());
    EXPECT_EQ(driver->getStars().size(), GetParam() == MODE_CLASSICAL ? 1u : 0u)
        << "the star explodes with its bubble";
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "lighting.ogg"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "clear_bubbles.ogg"), 0);
}

TEST_P(PropsTest, DoubleScoreDoublesTheWholeResolutionOnce) {
    // A cluster of three and the blue (2, 1) that hung from it: 2 x (300 + 50).
    play(GetParam(), makeBoard({"h . . a a . . .", "g . b . . . .", "h", "g", "h"}));
    // Fired through the driver directly because the shot needs a prop. Both the cluster's 300 and
    // the fall's 50 are doubled, giving one entry of 700.
    ASSERT_NE(driver->fire(COLOR_A, 0.0f, PROPS_DOUBLE_SCORE), nullptr);
    driver->stepUntilResolved();
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{2 * (300 + 50)});
    EXPECT_EQ(labelTexts(BubbleLayer::Z_PROMPT), std::vector<std::string>{"x2"});
    // The next clear is paid normally again (with its combo bonus of 100).
    putBubble(COLOR_C, 3, 0);
    putBubble(COLOR_C, 4, 0);
    FIRE_AND_RESOLVE(COLOR_C, 0.0f);
    EXPECT_EQ(driver->getScoreHistory().back(), 300u + 100u);
    EXPECT_EQ(ArcadeSessionManager::sharedArcadeSessionManager()->getScoreFactor(), 1u);
    if (GetParam() == MODE_CLASSICAL) {
        EXPECT_FALSE(static_cast<ClassicalBubbleLayer*>(driver->getLayer())->isDoubleScore());
    }
}

// Here the props sit on board bubbles and come into play when the cluster goes. A doubled score
// would read 600 and show an x2 prompt; 300 without a prompt shows that the second prop stayed
// idle.
TEST_P(PropsTest, OnlyTheFirstPropOfAClusterActs) {
    // (3, 0) carries thunder and (4, 0) double score; the board's order puts thunder first.
    play(GetParam(), makeBoard({"h . . aT aX . . .", "g", "h", "g", "h"}));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300});
    EXPECT_EQ(labelTexts(BubbleLayer::Z_PROMPT).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(ClassicalAndArcade, PropsTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_ARCADE), ModeName());

namespace {
class ClassicalPropsTest : public PropsTest {};
class ArcadePropsTest : public PropsTest {};
}  // namespace

TEST_F(ClassicalPropsTest,
       PushUpRemovesTheClusterAtOnceAndLiftsTheBoardTwoRowsWhenTheParticlesArrive) {
    play(MODE_CLASSICAL, makeBoard({"h . . a a . . .", "g", "h", "g"}));
    const float start = driver->getLayer()->getBoardOffset();
    takeSounds();
    fireUntilLanded(COLOR_A, PROPS_PUSH_UP);
    EXPECT_EQ(cell(3, 0), '.');
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300});
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "push_up.ogg"), 1);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "clear_bubbles.ogg"), 0);

    const int travel = particleFrames();
    // Brackets the arrival: after travel - 2 frames the offset must be unchanged, and three more
    // frames, travel + 1 in all, must have moved it.
    driver->stepFrames(travel - 2);
    EXPECT_FLOAT_EQ(driver->getLayer()->getBoardOffset(), start);
    driver->stepFrames(3);
    EXPECT_FLOAT_EQ(driver->getLayer()->getBoardOffset(), start - 2 * Layout::ROW_GAP);
    // The offset jumps to its new value at once, but the layer node slides there over SLIDE_TIME.
    // Its y is the negated offset, so the two are compared after the slide.
    driver->stepFrames(frameCount(BubbleLayer::SLIDE_TIME));
    EXPECT_FLOAT_EQ(driver->getLayer()->getPositionY(), -(start - 2 * Layout::ROW_GAP));
}

TEST_F(ClassicalPropsTest, PullDownResolvesAtOnceAndDropsTheBoardTwoRowsWhenTheParticlesArrive) {
    play(MODE_CLASSICAL, makeBoard({"h . . a a . . .", "g", "h", "g"}));
    const float start = driver->getLayer()->getBoardOffset();
    takeSounds();
    fireUntilLanded(COLOR_A, PROPS_PULL_DOWN);
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300});
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "clear_bubbles.ogg"), 1);
    driver->stepFrames(particleFrames() + 1);
    EXPECT_FLOAT_EQ(driver->getLayer()->getBoardOffset(), start + 2 * Layout::ROW_GAP);
    driver->stepFrames(frameCount(BubbleLayer::SLIDE_TIME));
    EXPECT_FLOAT_EQ(driver->getLayer()->getPositionY(), -(start + 2 * Layout::ROW_GAP));
}

// Unlike in classical mode, the cluster is not paid at landing: the cells are renumbered first,
// then the cluster and the old top row go in one resolution worth 800.
TEST_F(ArcadePropsTest, PushUpWaitsForTheParticlesThenRemovesTheClusterWithTheOldTopRow) {
    play(MODE_ARCADE, makeBoard({"h . . a a . . c", "g", "h", "g", "h"}));
    fireUntilLanded(COLOR_A, PROPS_PUSH_UP);
    EXPECT_TRUE(driver->getLayer()->isPropsBusy());
    EXPECT_TRUE(driver->getScoreHistory().empty()) << "nothing disappears before the particles";
    // The board has already moved up a row: the anchor's second bubble is now in row 0.
    EXPECT_EQ(cell(0, 0), 'g');
    driver->stepUntilResolved();
    // The cluster of three and the old top row (h and c) go together: five jump scores.
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{100 + 100 + 100 + 200 + 300});
    EXPECT_EQ(occupiedCells(), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3"}));
    // Shifting rows changes both a bubble's row and the grid mode used to place it, so each centre
    // is recomputed from the present grid to catch sprites left at an old spot.
    for (const reef::RefPtr<Bubble>& bubble : driver->getLayer()->getGrid()->getAllBubbles()) {
        const reef::Vec2 centre = Bubble::gridCenter(bubble->getColumn(), bubble->getRow(),
                                                     driver->getLayer()->getGrid()->getGridMode());
        EXPECT_EQ(bubble->getPosition(), centre) << "every sprite sits on its cell";
    }
}

TEST_F(ArcadePropsTest, PullDownAddsARowAtTheTopAtOnceAndResolvesTheCluster) {
    play(MODE_ARCADE, makeBoard({"h . . a a . . .", "g", "h", "g", "h"}));
    takeSounds();
    fireUntilLanded(COLOR_A, PROPS_PULL_DOWN);
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300});
    // The old top row was a long one, so the row added above it must be short for the rows to go
    // on alternating.
    EXPECT_EQ(driver->getLayer()->getGrid()->getGridMode(), GRID_SHORT_TOP);
    EXPECT_EQ(cell(0, 1), 'h') << "the board moved down one row";
    int topRow = 0;
    for (int column = 0; column < Layout::LONG_COL_NUM; ++column) {
        topRow += cell(column, 0) != '.';
    }
    EXPECT_EQ(topRow, Layout::SHORT_COL_NUM);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "pull_down.ogg"), 1);
    EXPECT_FALSE(driver->getLayer()->isPropsBusy());
}

namespace {

// The collected field is how many stars reach the shooter: one in classical and puzzle, none in
// arcade, where the star is not handed over.
struct StarCase {
    GameModes mode;
    size_t collected;
};

class StarTest : public PlayFixture, public ::testing::WithParamInterface<StarCase> {};

}  // namespace

TEST_P(StarTest, AStarKnockedOffWithItsBubbleGoesToTheShooterAndAFallingOneSpinsAway) {
    // The star on (3, 0) explodes with the cluster; the star on (2, 1) falls with its bubble.
    play(GetParam().mode, makeBoard({"h . . a* a . . .", "g . b* . . . .", "h", "g", "h"}));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    ASSERT_EQ(driver->getStars().size(), GetParam().collected);
    if (GetParam().collected > 0) {
        const reef::Vec2 star = driver->getStars()[0]->getPosition();
        EXPECT_FLOAT_EQ(
            star.y, static_cast<float>(Layout::ROW_MAX_Y) - driver->getLayer()->getBoardOffset())
            << "the star is handed over at its place on screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, StarTest,
                         ::testing::Values(StarCase{MODE_CLASSICAL, 1}, StarCase{MODE_PUZZLE, 1},
                                           StarCase{MODE_ARCADE, 0}),
                         [](const ::testing::TestParamInfo<StarCase>& info) {
                             return modeName(info.param.mode);
                         });

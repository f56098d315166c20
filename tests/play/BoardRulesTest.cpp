/*
 * Plays short games on hand-made boards and checks what the layer does around the shots: the
 * warning and the board step, winning and losing, scrolling, frost, blinking and the arcade
 * counters. A test describes the rows as text, starts them with play(), then fires or steps frames
 * through the driver and reads the layer, grid and session. Rules shared by several modes are
 * parameterised by mode, the others have a fixture per mode. Many checks depend on exact frame
 * counts, so the opening slide usually has to be stepped through first.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/ParticleSystem.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Bubble.h"
#include "game/board/Layout.h"
#include "game/persist/ArcadeSessionManager.h"
#include "game/play/ClassicalBubbleLayer.h"
#include "tests/play/PlayFixture.h"

namespace {

int frames(float seconds) {
    return static_cast<int>(std::ceil(seconds * 60.0f));
}

class BoardRulesTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {};

// Vertical shots stack down the middle: (4,0), (3,1), (4,2), ... with three colours in turn,
// so that no shot clears anything.
const BubbleTypes STACK[] = {COLOR_A, COLOR_B, COLOR_C};

// One bubble in each of four rows, in colours that the stack does not use and with unlike
// neighbours, so the shots leave it alone.
const std::vector<std::string> ANCHOR = {"h", "g", "h", "g"};

}  // namespace

// The five quiet shots run A, B, C, A, B; the sixth is C and must warn, the seventh is A and must
// step the board and set the shot count back to 0.
TEST_P(BoardRulesTest, TheSixthShotWarnsAndTheSeventhStepsTheBoard) {
    play(GetParam(), makeBoard(ANCHOR));
    driver->stepFrames(frames(BubbleLayer::SLIDE_TIME) + 1);
    BubbleLayer* layer = driver->getLayer();
    for (int shot = 1; shot <= 5; ++shot) {
        FIRE_AND_RESOLVE(STACK[(shot - 1) % 3], 0.0f);
    }
    EXPECT_FALSE(layer->isBlinking());
    // Drops the sounds of the first five shots, so the count below covers the sixth alone.
    takeSounds();
    FIRE_AND_RESOLVE(STACK[5 % 3], 0.0f);
    EXPECT_TRUE(layer->isBlinking()) << "the warning one shot before the step";
    EXPECT_TRUE(layer->getStoneDown()->isActive());
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "pressure.ogg"), 1);

    // Taken after the warning and before the seventh shot, as the base for measuring what the step
    // changes.
    const float offset = layer->getBoardOffset();
    const GridModes gridMode = layer->getGrid()->getGridMode();
    FIRE_AND_RESOLVE(STACK[6 % 3], 0.0f);
    EXPECT_FALSE(layer->isBlinking());
    EXPECT_EQ(layer->getShootCount(), 0);
    switch (GetParam()) {
        case MODE_CLASSICAL:
            EXPECT_FLOAT_EQ(layer->getBoardOffset(), offset) << "the classical board only scrolls";
            EXPECT_EQ(layer->getGrid()->getGridMode(), gridMode);
            break;
        case MODE_PUZZLE:
            EXPECT_FLOAT_EQ(layer->getBoardOffset(), offset + Layout::ROW_GAP);
            // The offset has already moved by a row, but the layer shakes on its way there. Four
            // moves per repeat plus a margin of 0.2 s are stepped through before its position is
            // compared.
            driver->stepFrames(
                frames(4 * BubbleLayer::SHAKE_TIME * BubbleLayer::SHAKE_REPEATS + 0.2f) + 1);
            EXPECT_FLOAT_EQ(layer->getPositionY(), -(offset + Layout::ROW_GAP));
            EXPECT_FLOAT_EQ(layer->getPositionX(), 0.0f);
            break;
        default:
            EXPECT_NE(layer->getGrid()->getGridMode(), gridMode) << "a new row at the top";
            // The old top bubble has moved from row 0 to row 1. Arcade steps by adding a row, so
            // the offset stays at 0 where puzzle would shift it.
            EXPECT_EQ(cell(0, 1), 'h');
            EXPECT_FLOAT_EQ(layer->getBoardOffset(), 0.0f);
            break;
    }
}

namespace {
// The classical board starts with its lowest row high on the screen and loses by its scroll.
class DeadLineLandingTest : public BoardRulesTest {};
}  // namespace

TEST_P(DeadLineLandingTest, ALandingWhoseBottomReachesTheDeadLineLosesTheLevel) {
    // Fifteen rows, one colour per row in turn: a shot under them lands in row 15, whose
    // bubble bottom lies below the dead line.
    std::vector<std::string> rows;
    for (int r = 0; r < 15; ++r) {
        const char colour = "ab"[r % 2];
        std::string row;
        // Even rows hold eight bubbles and odd rows seven. Row 14 is therefore a long one, and a
        // vertical shot beneath it settles in the middle of the short row 15, at column 3.
        for (int c = 0; c < (r % 2 ? 7 : 8); ++c) {
            row += std::string(1, colour) + " ";
        }
        rows.push_back(row);
    }
    play(GetParam(), makeBoard(rows));
    FIRE_AND_RESOLVE(COLOR_C, 0.0f);
    EXPECT_EQ(cell(3, 15), 'c');
    EXPECT_TRUE(driver->getLayer()->isLevelFailed());
    EXPECT_FALSE(driver->getLayer()->isLevelCleared());
    // Uses plain fire() because a refused shot would leave nothing to resolve.
    driver->fire(COLOR_C, 0.0f);
    EXPECT_FALSE(driver->getLayer()->isShooting()) << "no shot after the loss";
}

TEST_P(BoardRulesTest, TheFrostClimbsFromTheLowestRowToTheTop) {
    play(GetParam(), makeBoard({". . . a . . . .", ". . . b . . .", ". . . a . . . ."}));
    driver->getLayer()->frozenAllBubbles();
    const float step = GetParam() == MODE_CLASSICAL ? ClassicalBubbleLayer::FROZEN_STEP : 0.07f;
    BubbleGrid* board = driver->getLayer()->getGrid();
    // Frost is recognised by a child added to the bubble's sprite. The cell must be occupied,
    // since the bubble is used without a null check.
    auto frosted = [&](int column, int row) {
        return board->get(Bubble::gridIndex(column, row))->getSprite()->getChildrenCount() > 0;
    };
    driver->stepFrames(1);
    EXPECT_TRUE(frosted(3, 2));
    EXPECT_FALSE(frosted(3, 1));
    // Stops just short of the top row's turn, which comes after two steps. With 0.07 s per row
    // this makes 1 + 7 = 8 frames, or 0.133 s of the 0.14 s needed; the three frames after it pass
    // the mark.
    driver->stepFrames(frames(2 * step) - 2);
    EXPECT_FALSE(frosted(3, 0));
    driver->stepFrames(3);
    EXPECT_TRUE(frosted(3, 1));
    EXPECT_TRUE(frosted(3, 0));
}

INSTANTIATE_TEST_SUITE_P(Modes, BoardRulesTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE), ModeName());
// Parameterised tests run for the suite they are instantiated under, so deriving from
// BoardRulesTest brings in neither its tests nor its list of modes. This keeps the classical mode
// out.
INSTANTIATE_TEST_SUITE_P(PuzzleAndArcade, DeadLineLandingTest,
                         ::testing::Values(MODE_PUZZLE, MODE_ARCADE), ModeName());

namespace {
class ClassicalBoardTest : public PlayFixture {
protected:
    // The cast is unchecked, so call this only after play(MODE_CLASSICAL, ...).
    ClassicalBubbleLayer* classical() const {
        return static_cast<ClassicalBubbleLayer*>(driver->getLayer());
    }
};
}  // namespace

TEST_F(ClassicalBoardTest, ADeepBoardSlidesUpIntoPlaceBeforeItStartsToScroll) {
    std::vector<std::string> rows(10, "a");
    for (size_t r = 0; r < rows.size(); ++r) {
        rows[r] = r % 2 ? "b" : "a";
    }
    BubbleGrid* board = makeBoard(rows);
    board->setMoveSpeed(10.0f);
    play(MODE_CLASSICAL, board);
    // Ten rows start at an offset of -6 row gaps. The layer begins at 6 - 8 = -2 gaps and slides
    // up eight gaps to +6, where its position is again minus the offset.
    const float offset = -6.0f * Layout::ROW_GAP;
    EXPECT_FLOAT_EQ(classical()->getBoardOffset(), offset);
    EXPECT_FLOAT_EQ(classical()->getPositionY(), -offset - 8.0f * Layout::ROW_GAP);
    EXPECT_FALSE(classical()->isAutoMoving());

    // Stops one frame before the slide ends, so that the next single frame must both finish it and
    // switch the scroll on.
    driver->stepFrames(frames(BubbleLayer::SLIDE_TIME) - 1);
    EXPECT_FLOAT_EQ(classical()->getBoardOffset(), offset) << "no scroll during the slide";
    driver->stepFrames(1);
    EXPECT_FLOAT_EQ(classical()->getPositionY(), -offset);
    EXPECT_TRUE(classical()->isAutoMoving());

    // 60 frames are one second, which at speed 10 scrolls 10 units. The tolerance of 0.2 leaves
    // room for one frame's scroll, about 0.17.
    driver->stepFrames(60);
    EXPECT_NEAR(classical()->getBoardOffset(), offset + 10.0f, 0.2f);
    // A stalled frame scrolls only ANIMATION_INTERVAL_MIN worth.
    const float before = classical()->getBoardOffset();
    // Calls the update directly with a long frame. Without the limit, 0.2 s at speed 10 would
    // scroll 2 units.
    classical()->collision(0.2f);
    EXPECT_NEAR(classical()->getBoardOffset() - before, 10.0f * Layout::ANIMATION_INTERVAL_MIN,
                1e-3f);
    EXPECT_FLOAT_EQ(classical()->getPositionY(), -classical()->getBoardOffset());
}

TEST_F(ClassicalBoardTest, APausedGameFreezesTheFlightAndTheScroll) {
    BubbleGrid* board = makeBoard(ANCHOR);
    board->setMoveSpeed(30.0f);
    play(MODE_CLASSICAL, board);
    driver->stepFrames(frames(BubbleLayer::SLIDE_TIME) + 1);
    // Fired without waiting for the landing, because the shot must still be in flight when the
    // game is paused.
    Bubble* shot = driver->fire(COLOR_A, 0.0f);
    driver->stepFrames(2);
    driver->setPaused(true);
    const float y = shot->getPositionY();
    const float offset = classical()->getBoardOffset();
    driver->stepFrames(30);
    EXPECT_FLOAT_EQ(shot->getPositionY(), y);
    EXPECT_FLOAT_EQ(classical()->getBoardOffset(), offset);
    driver->setPaused(false);
    driver->stepFrames(1);
    EXPECT_GT(shot->getPositionY(), y);
    EXPECT_GT(classical()->getBoardOffset(), offset);
}

TEST_F(ClassicalBoardTest, ABoardClearedToNearTheTopIsPushedDownTwoRows) {
    std::vector<std::string> logLines;
    // The sink refers to a local vector, so it has to be reset before the test returns.
    reef::setLogSink([&](const std::string& line) { logLines.push_back(line); });
    // Rows 0 and 1 hold on; the red group of rows 2 and 3 is cleared by a shot under it.
    play(MODE_CLASSICAL,
         makeBoard({"b c b c b c b c", "c b c b c b c", ". . . a a . . .", ". . . a . . ."}));
    driver->stepFrames(frames(BubbleLayer::SLIDE_TIME) + 1);
    // The push of two rows is measured from 0, so the test cannot go on from another offset.
    ASSERT_FLOAT_EQ(classical()->getBoardOffset(), 0.0f);
    // The shot joins the three bubbles of its colour into a group of four, worth 500.
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    reef::resetLogSink();
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{500});
    // The offset jumps by two rows at once, while the layer takes another slide to reach the
    // matching position.
    EXPECT_FLOAT_EQ(classical()->getBoardOffset(), 2.0f * Layout::ROW_GAP);
    EXPECT_NE(std::find(logLines.begin(), logLines.end(), "catch auto down"), logLines.end());
    driver->stepFrames(frames(BubbleLayer::SLIDE_TIME) + 1);
    EXPECT_FLOAT_EQ(classical()->getPositionY(), -2.0f * Layout::ROW_GAP);
    EXPECT_TRUE(classical()->isAutoMoving());
}

TEST_F(ClassicalBoardTest, TheScrollingBoardLosesAtTheDeadLineAndStops) {
    BubbleGrid* board = makeBoard(ANCHOR);
    board->setMoveSpeed(600.0f);
    play(MODE_CLASSICAL, board);
    int steps = 0;
    // The limit of 600 frames, ten seconds, ends the loop if the loss never comes; the assertion
    // after it then fails.
    while (!classical()->isLevelFailed() && steps < 600) {
        driver->stepFrames(1);
        ++steps;
    }
    ASSERT_TRUE(classical()->isLevelFailed());
    // The lowest bubble's bottom is on or below the dead line on screen.
    const float lowest = static_cast<float>(Layout::ROW_MAX_Y - 3 * Layout::ROW_GAP);
    EXPECT_LE(lowest - Layout::BUBBLE_R - classical()->getBoardOffset(),
              Layout::MIN_SHOOTER_LINE_Y);
    // At speed 600 one frame scrolls 10 units, so the loss must be noticed within a frame of
    // crossing the line, with 1 unit to spare.
    EXPECT_GT(lowest - Layout::BUBBLE_R - classical()->getBoardOffset(),
              Layout::MIN_SHOOTER_LINE_Y - 600.0f / 60.0f - 1.0f);
    const float offset = classical()->getBoardOffset();
    driver->stepFrames(10);
    EXPECT_FLOAT_EQ(classical()->getBoardOffset(), offset);
}

TEST_F(ClassicalBoardTest, TheBlinkSweepsFromColumnZeroToColumnSeven) {
    play(MODE_CLASSICAL, makeBoard({"a . . . . . . b"}));
    BubbleGrid* board = driver->getLayer()->getGrid();
    auto glowing = [&](int column) {
        return board->get(Bubble::gridIndex(column, 0))->getSprite()->getChildrenCount() > 0;
    };
    // Starts the sweep directly instead of firing six shots to bring the warning on.
    driver->getLayer()->blink(0.0f);
    driver->stepFrames(1);
    EXPECT_TRUE(glowing(0));
    EXPECT_FALSE(glowing(7));
    // Column 7 is due after seven delays. If those take F frames, the check here comes at F - 2
    // and the one after the next four frames at F + 2.
    driver->stepFrames(frames(7 * BubbleLayer::BLINK_COLUMN_DELAY) - 3);
    EXPECT_FALSE(glowing(7));
    driver->stepFrames(4);
    EXPECT_TRUE(glowing(7));
}

namespace {
class ArcadeBoardTest : public PlayFixture {};
}  // namespace

TEST_F(ArcadeBoardTest, TheShotThatReachesTheTargetScoreWinsTheLevelWithBubblesLeft) {
    BubbleGrid* board = makeBoard({"h . . a a . . .", "g", "h", "g"});
    // The pair and the shot score exactly 300, so reaching the target must be enough to win.
    board->setLevelScore(300);
    play(MODE_ARCADE, board);
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    EXPECT_EQ(ArcadeSessionManager::sharedArcadeSessionManager()->getScore(), 300u);
    EXPECT_TRUE(driver->getLayer()->isLevelCleared());
    EXPECT_FALSE(driver->getLayer()->getGrid()->isEmpty());
}

TEST_F(ArcadeBoardTest, TheCountersComeFromAndGoBackToTheSavedRun) {
    ArcadeSessionManager* session = ArcadeSessionManager::sharedArcadeSessionManager();
    // The counters must be set before play(), because the layer takes them from the session when
    // the level starts.
    session->setShootCount(5);
    session->setCombCount(2);
    play(MODE_ARCADE, makeBoard({"h . . a a . . .", "g", "h", "g"}));
    EXPECT_EQ(driver->getLayer()->getShootCount(), 5);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 2);
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    // The clear is worth 300 as in the test above, and the running combo of 2 adds 200. save()
    // then writes the raised counters back, 6 shots and a combo of 3.
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300 + 200});
    driver->getLayer()->save();
    EXPECT_EQ(session->getShootCount(), 6);
    EXPECT_EQ(session->getCombCount(), 3);
}

TEST_F(ArcadeBoardTest, AShallowBoardGrowsBackToThreeRowsAfterAResolution) {
    play(MODE_ARCADE, makeBoard({"h . . a a . . .", "g"}));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    // Clearing the pair leaves just h and g in two rows, so the layer must add at least one.
    EXPECT_GE(driver->getLayer()->getGrid()->getRealRow(), 3);
}

TEST_F(ArcadeBoardTest, AShotResolvedWhileAPropIsBusyDoesNotStepTheBoardTheNextOneDoes) {
    // With six shots already counted, the next one is the seventh and would normally step the
    // board.
    ArcadeSessionManager::sharedArcadeSessionManager()->setShootCount(6);
    play(MODE_ARCADE, makeBoard({"h . . a a . . .", "g", "h", "g", "h"}));
    BubbleLayer* layer = driver->getLayer();
    ASSERT_NE(driver->fire(COLOR_A, 0.0f, PROPS_PULL_DOWN), nullptr);
    driver->stepUntilResolved();
    // The pull-down added its own row; the seventh shot's step waits.
    EXPECT_EQ(layer->getGrid()->getGridMode(), GRID_SHORT_TOP);
    EXPECT_EQ(layer->getShootCount(), 7);
    // Half a second lets the prop finish, so that the next shot can bring the postponed step.
    driver->stepFrames(30);
    FIRE_AND_RESOLVE(COLOR_B, -0.5f);
    EXPECT_EQ(layer->getShootCount(), 0);
    EXPECT_EQ(layer->getGrid()->getGridMode(), GRID_LONG_TOP) << "the step came with this shot";
}

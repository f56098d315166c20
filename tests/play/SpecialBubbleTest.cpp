/*
 * Fires lasers, bombs, colour bubbles and shots beside ink at small boards and checks removal,
 * score, combo and sounds in modes that treat them specially, plus how some of them land as plain
 * bubbles elsewhere. Boards are written as rows of text, often completed by withAnchor; a test
 * then fires, lets the shot resolve and reads the driver's layer. Tests of a broken combo make an
 * earlier clear first, since there must be a combo to break.
 */
#include "engine/core/SpriteFrameCache.h"
#include "game/board/Bubble.h"
#include "game/board/StatisticsData.h"
#include "game/play/PuzzleBubbleLayer.h"
#include "tests/play/PlayFixture.h"

namespace {

// An anchor column hanging from row 0 to row 3 in column 0 keeps boards open and deep enough
// that the arcade board grows no rows after a resolution.
const char* const ANCHOR_ROWS[] = {"h", "g", "h", "g"};

// Works on its own copy: pads to four rows, fills a row left empty with the anchor row, and
// otherwise overwrites the first character, which is column 0. The single row ". . . a a . . ."
// becomes "h . . a a . . ." followed by g, h and g. Rows past the fourth are kept as given.
std::vector<std::string> withAnchor(std::vector<std::string> rows) {
    rows.resize(std::max<size_t>(rows.size(), 4));
    for (size_t r = 0; r < 4; ++r) {
        if (rows[r].empty()) {
            rows[r] = ANCHOR_ROWS[r];
        } else {
            rows[r][0] = ANCHOR_ROWS[r][0];
        }
    }
    return rows;
}

class LaserAndBombTest : public PlayFixture, public ::testing::WithParamInterface<GameModes> {};

}  // namespace

TEST_P(LaserAndBombTest, ALaserThroughAColumnKnocksEveryBubbleItBrushesAndRemovesThemAtTheCeiling) {
    // A zig-zag column along x = 320: (4,0) and (4,2) are 32 px off the line, (3,1) and (3,3) on
    // it.
    play(GetParam(), makeBoard(withAnchor({". . . . a . . .", ". . . b . . .", ". . . . c . . .",
                                           ". . . d . . ."})));
    takeSounds();
    FIRE_AND_RESOLVE(BUBBLE_LASER, 0.0f);
    // One history entry of 500 shows that the four are paid together; the laser itself earns
    // nothing.
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{100 + 100 + 100 + 200});
    EXPECT_EQ(occupiedCells(), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3"}));
    EXPECT_EQ(driver->getLayer()->getGrid()->getStatisticsData()->getClearBubbleCount(), 4);
    const std::vector<std::string> sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "laser.ogg"), 4);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "clear_bubbles.ogg"), 0);
}

TEST_P(LaserAndBombTest, ALaserThatMeetsNothingIsConsumedAtTheWallAndBreaksTheCombo) {
    play(GetParam(), makeBoard(withAnchor({". . . a a . . ."})));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    // Without a running combo the zero expected below would prove nothing, so a failure here ends
    // the test.
    ASSERT_EQ(driver->getLayer()->getCombCount(), 1);
    FIRE_AND_RESOLVE(BUBBLE_LASER, -0.9f);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 0);
    EXPECT_EQ(driver->getScoreHistory().size(), 1u);
    EXPECT_EQ(occupiedCells(), (std::vector<std::string>{"0,0", "0,1", "0,2", "0,3"}));
}

// The inner ring is (3, 3) and (4, 3), the outer (2, 3), (5, 3), (3, 2), (4, 2) and (5, 2). Losing
// those seven leaves 30 - 7 = 23 bubbles. The bomb's own cell (4, 4) must be empty too, but the
// bomb enters neither the score nor the clear count. The blast does count as a clear for the
// combo.
TEST_P(LaserAndBombTest, ABombBlowsAwayTwoRingsAroundItsCellAndVanishesWithoutScore) {
    play(GetParam(),
         makeBoard({"a b c d e f g h", "b c d e f g h", "c d e f g h a b", "d e f g h a b"}));
    // The bomb stops in (4, 4) under (3, 3) and (4, 3).
    FIRE_AND_RESOLVE(BUBBLE_BOMB, 0.0f);
    EXPECT_EQ(driver->getScoreHistory(),
              std::vector<unsigned>{100 + 100 + 100 + 200 + 300 + 400 + 500});
    for (const char* removed : {"3,3", "4,3", "2,3", "5,3", "3,2", "4,2", "5,2", "4,4"}) {
        const std::vector<std::string> cells = occupiedCells();
        EXPECT_EQ(std::find(cells.begin(), cells.end(), removed), cells.end()) << removed;
    }
    EXPECT_EQ(occupiedCells().size(), 30u - 7u);
    EXPECT_EQ(driver->getLayer()->getGrid()->getStatisticsData()->getClearBubbleCount(), 7);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 1);
}

TEST_P(LaserAndBombTest, ABombTouchingOnlyTheCeilingBreaksTheCombo) {
    play(GetParam(), makeBoard(withAnchor({". . . a a . . ."})));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    ASSERT_EQ(driver->getLayer()->getCombCount(), 1);
    FIRE_AND_RESOLVE(BUBBLE_BOMB, 0.0f);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 0);
    EXPECT_EQ(cell(4, 0), '.');
    EXPECT_EQ(driver->getScoreHistory().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(ClassicalAndArcade, LaserAndBombTest,
                         ::testing::Values(MODE_CLASSICAL, MODE_ARCADE), ModeName());

namespace {

struct PlainCase {
    GameModes mode;
    BubbleTypes type;
};

class PlainSpecialTest : public PlayFixture, public ::testing::WithParamInterface<PlainCase> {};

}  // namespace

// The laser and bomb in puzzle mode, and the colour bubble in puzzle and arcade, must stay in (3,
// 1) with their own type and leave the pair above untouched.
TEST_P(PlainSpecialTest, ASpecialBubbleWithoutHandlingInTheModeLandsLikeAColour) {
    play(GetParam().mode, makeBoard(withAnchor({". . . a a . . ."})));
    FIRE_AND_RESOLVE(GetParam().type, 0.0f);
    const Bubble* landed = driver->getLayer()->getGrid()->get(Bubble::gridIndex(3, 1));
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->getType(), GetParam().type);
    EXPECT_EQ(cell(3, 0), 'a');
    EXPECT_TRUE(driver->getScoreHistory().empty());
}

INSTANTIATE_TEST_SUITE_P(Modes, PlainSpecialTest,
                         ::testing::Values(PlainCase{MODE_PUZZLE, BUBBLE_LASER},
                                           PlainCase{MODE_PUZZLE, BUBBLE_BOMB},
                                           PlainCase{MODE_PUZZLE, BUBBLE_COLOR},
                                           PlainCase{MODE_ARCADE, BUBBLE_COLOR}),
                         [](const ::testing::TestParamInfo<PlainCase>& info) {
                             // Puzzle appears three times, so the type's number is added to keep
                             // the test names unique, as gtest requires.
                             return modeName(info.param.mode) + std::to_string(info.param.type);
                         });

namespace {
class ColourBubbleTest : public PlayFixture {};
}  // namespace

TEST_F(ColourBubbleTest, TheColourBubbleRemovesTheRedPairAndLeavesTheSingleBlue) {
    play(MODE_CLASSICAL, makeBoard(withAnchor({". . a a b . . ."})));
    FIRE_AND_RESOLVE(BUBBLE_COLOR, 0.0f);
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{300});
    // This bubble touches the landing cell as well, but a single blue is too few to go with the
    // shot.
    EXPECT_EQ(cell(4, 0), 'b');
    EXPECT_EQ(cell(3, 0), '.');
    EXPECT_EQ(cell(2, 0), '.');
    EXPECT_EQ(cell(3, 1), '.');
}

TEST_F(ColourBubbleTest, AColourBubbleTouchingNoGroupGoesAloneAndContinuesTheCombo) {
    play(MODE_CLASSICAL, makeBoard(withAnchor({". . . a a . . ."})));
    FIRE_AND_RESOLVE(COLOR_A, 0.0f);
    FIRE_AND_RESOLVE(BUBBLE_COLOR, 0.0f);
    // The second entry is 100 for the colour bubble alone plus the combo bonus of 100.
    EXPECT_EQ(driver->getScoreHistory(), (std::vector<unsigned>{300, 100 + 100}));
    EXPECT_EQ(cell(4, 0), '.');
    EXPECT_EQ(driver->getLayer()->getCombCount(), 2);
}

namespace {

class InkTest : public PlayFixture {
protected:
    // Counts the child nodes of the bubble's sprite; -1 marks an empty cell, so it cannot pass for
    // a bubble with no overlays.
    int overlays(int column, int row) const {
        const Bubble* bubble = driver->getLayer()->getGrid()->get(Bubble::gridIndex(column, row));
        return bubble ? static_cast<int>(bubble->getSprite()->getChildrenCount()) : -1;
    }
    bool blackened(int column, int row) const {
        const Bubble* bubble = driver->getLayer()->getGrid()->get(Bubble::gridIndex(column, row));
        return bubble && bubble->isBlackened();
    }
    // Valid only after play() with MODE_PUZZLE, because the static_cast is unchecked.
    const PuzzleBubbleLayer* puzzle() const {
        return static_cast<const PuzzleBubbleLayer*>(driver->getLayer());
    }
};

}  // namespace

TEST_F(InkTest, AShotBesideTwoInkBubblesExplodesBothAndDarkensTheirSurroundings) {
    // The shot stops in (3, 1) under the two inks; (2, 1) holds it to the top through (2, 0).
    play(MODE_PUZZLE, makeBoard({"h . a k k b . .", ". . c . . . ."}));
    FIRE_AND_RESOLVE(COLOR_D, 0.0f);
    EXPECT_EQ(cell(3, 0), '.');
    EXPECT_EQ(cell(4, 0), '.');
    EXPECT_EQ(cell(3, 1), 'd');
    EXPECT_EQ(puzzle()->getInkCount(), 0);
    for (auto [c, r] : {std::pair{2, 0}, {5, 0}, {2, 1}, {3, 1}}) {
        EXPECT_TRUE(blackened(c, r)) << c << "," << r;
        EXPECT_GE(overlays(c, r), 1) << c << "," << r;
    }
    EXPECT_FALSE(blackened(0, 0));
    // The second ink's area overlaps the first's: those bubbles carry two overlays.
    EXPECT_EQ(overlays(2, 0), 1);
    EXPECT_EQ(overlays(2, 1), 2);
    EXPECT_TRUE(driver->getScoreHistory().empty()) << "nothing was cut off";

    // Five shots in a row that touch no ink take the overlays off at the end of the fifth.
    const float aims[] = {-0.5f, 0.5f, -0.6f, 0.6f, -0.4f};
    for (int shot = 0; shot < 5; ++shot) {
        // The overlays must outlast four shots: this check also runs before the fifth, and they
        // are gone after it.
        EXPECT_EQ(overlays(2, 1), 2) << "before shot " << shot + 1;
        FIRE_AND_RESOLVE(shot % 2 ? COLOR_E : COLOR_F, aims[shot]);
    }
    EXPECT_EQ(overlays(2, 1), 0);
    EXPECT_EQ(overlays(5, 0), 0);
    EXPECT_TRUE(blackened(2, 1)) << "a darkened bubble stays marked";
}

// The shot in (3, 1) loses its hold with the ink as well, so it is the third faller: 50 + 100 +
// 150 = 300. The clear count of 3 holds these fallers and leaves out the ink.
TEST_F(InkTest, AnInkExplosionThatCutsOffAGroupDropsItWithFallScores) {
    // (2, 1) and (2, 2) hang from the ink only; the shot stops in (3, 1) beside it.
    play(MODE_PUZZLE, makeBoard({". . . k . . . h", ". . b . . . .", ". . b . . . . ."}));
    FIRE_AND_RESOLVE(COLOR_C, 0.0f);
    EXPECT_EQ(driver->getScoreHistory(), std::vector<unsigned>{50 + 100 + 150});
    EXPECT_EQ(occupiedCells(), std::vector<std::string>{"7,0"});
    EXPECT_EQ(driver->getLayer()->getGrid()->getStatisticsData()->getClearBubbleCount(), 3);
    EXPECT_EQ(driver->getLayer()->getCombCount(), 0) << "ink does not count as a clear";
}

/*
 * Exercises BubbleGrid through its public calls: looking up, adding and removing bubbles, shifting
 * the whole board down or up a row, and the settings a board carries. Boards are mostly drawn as
 * text, one string per row, built by BoardText::makeBoard and read back with toText, so a shift
 * can be compared as a picture. Rows alternate between eight and seven bubbles, and the grid mode
 * says which kind is on top, so a shift by one row has to flip the mode as well. Tests that read a
 * reference count call drain() first, so that only the lasting owners are counted, and keep what
 * must survive it in a RefPtr.
 */
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "game/board/GameUtils.h"
#include "game/board/Layout.h"
#include "tests/board/BoardTestBase.h"
#include "tests/board/TestFrames.h"

namespace {

class GridTest : public BoardTestBase {
protected:
    void TearDown() override {
        // The dead line test installs a sink that captures a local vector by reference. That
        // vector is gone by now, so the sink must not outlive the test.
        reef::resetLogSink();
        BoardTestBase::TearDown();
    }
};

using Rows = std::vector<std::string>;

TEST_F(GridTest, EmptyBoardAnswersItsQueries) {
    BubbleGrid* board = BubbleGrid::create();
    EXPECT_TRUE(board->isEmpty());
    EXPECT_EQ(board->getRealRow(), 0);
    EXPECT_FALSE(board->landDeadLine(0));
    // With no bubble there is no lowest one to compare, so even a height far below the screen
    // gives false.
    EXPECT_FALSE(board->isPositionHigherThan(-1e9f));
    EXPECT_EQ(board->getGridMode(), GRID_LONG_TOP);
    EXPECT_EQ(board->getDownCount(), 0);
    EXPECT_EQ(board->getLevelScore(), 0u);
    EXPECT_EQ(board->getShooterX(), 0);
    EXPECT_FLOAT_EQ(board->getMoveSpeed(), 0);
    EXPECT_NE(board->getStatisticsData(), nullptr);
    EXPECT_EQ(board->get(0), nullptr);
    // Indexes just outside both ends give null, so a caller can probe a neighbour without checking
    // the range first.
    EXPECT_EQ(board->get(-1), nullptr);
    EXPECT_EQ(board->get(BubbleGrid::CELL_COUNT), nullptr);
    EXPECT_FALSE(board->contain(BubbleGrid::CELL_COUNT));
}

TEST_F(GridTest, CellIndexIsColumnPlusRowTimesEight) {
    BubbleGrid* board = BoardText::makeBoard({"........", ".......", ".a......"});
    // 17 is column 1 plus 8 times row 2, the "a" in the third string. The seven-bubble row above
    // still takes up eight indexes, which leaves index 15 without a cell.
    EXPECT_TRUE(board->contain(17));
    EXPECT_EQ(board->get(17)->getGridIndex(), 17);
    EXPECT_EQ(Bubble::gridIndex(7, 79), 639);
    // getRealRow is the index of the lowest occupied row, not a count of rows. One filled row
    // gives 0, the same as an empty board, so use isEmpty to tell those two apart.
    EXPECT_EQ(board->getRealRow(), 2);
    BubbleGrid* top = BoardText::makeBoard({"a...b..."});
    EXPECT_EQ(top->getRealRow(), 0);
}

TEST_F(GridTest, AddAndRemoveKeepTheRemovedFlagAndTheReference) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    reef::RefPtr<Bubble> b(BoardText::makeBubble(COLOR_A, 2, 3));
    // After this the RefPtr is the bubble's one owner, which gives the base count of 1 that the
    // later steps are measured against.
    drain();
    EXPECT_EQ(b->getReferenceCount(), 1u);
    board->add(b.get());
    EXPECT_EQ(b->getReferenceCount(), 2u);
    EXPECT_EQ(board->get(26), b.get());
    EXPECT_FALSE(b->isRemoved());
    // With true the grid gives up its reference at once, so the count is back to 1 without another
    // drain.
    board->remove(b.get(), true);
    EXPECT_TRUE(b->isRemoved());
    EXPECT_FALSE(board->contain(26));
    EXPECT_EQ(b->getReferenceCount(), 1u);
    // A second remove changes nothing, not even a bubble that took the cell since.
    Bubble* other = BoardText::makeBubble(COLOR_B, 2, 3);
    board->add(other);
    board->remove(b.get(), true);
    EXPECT_EQ(board->get(26), other);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    // A refused add must also leave the removed flag alone, otherwise b would claim to be on the
    // board while the other bubble holds the cell.
    EXPECT_FALSE(board->add(b.get()));
    EXPECT_EQ(board->get(26), other) << "a taken cell keeps its bubble";
    EXPECT_TRUE(b->isRemoved());
    EXPECT_TRUE(board->add(other)) << "adding a bubble to its own cell again is harmless";
}

TEST_F(GridTest, AddAtAnIndexMovesTheBubbleToThatCell) {
    BubbleGrid* board = BubbleGrid::create();
    Bubble* b = BoardText::makeBubble(COLOR_A, 0, 0);
    // The bubble was made for cell 0,0. Adding it by index rewrites its own column and row: 43 is
    // 3 + 5 * 8, so it becomes column 3, row 5.
    board->add(43, b);
    EXPECT_EQ(board->get(43), b);
    EXPECT_EQ(b->getColumn(), 3);
    EXPECT_EQ(b->getRow(), 5);
    EXPECT_EQ(b->getGridIndex(), 43);
    // Indexes outside the board and a null bubble are refused by return value, and the size check
    // below shows that none of them left an entry behind.
    EXPECT_FALSE(board->add(BubbleGrid::CELL_COUNT, BoardText::makeBubble(COLOR_B, 0, 0)));
    EXPECT_FALSE(board->add(-1, BoardText::makeBubble(COLOR_B, 0, 0)));
    EXPECT_FALSE(board->add(nullptr));
    EXPECT_EQ(board->getAllBubbles().size(), 1u);
}

TEST_F(GridTest, RemoveWithoutReleaseKeepsTheBubbleUntilTheEndOfTheFrame) {
    reef::RefPtr<BubbleGrid> board(BoardText::makeBoard({"a......."}));
    drain();
    Bubble* b = board->get(0);
    // The grid holds the last reference here. With true the bubble would be destroyed on this line
    // and the reads of b below would touch freed memory; with false the count stays at 1 although
    // the cell is already empty.
    board->remove(b, false);
    EXPECT_TRUE(b->isRemoved());
    EXPECT_FALSE(board->contain(0));
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST_F(GridTest, LowestBubbleDecidesDeadLineAndAutoDown) {
    std::vector<std::string> lines;
    reef::setLogSink([&](const std::string& line) { lines.push_back(line); });
    Rows rows(14, ".......");
    // The board has a long top, so even rows need eight characters and odd rows seven.
    for (size_t r = 0; r < rows.size(); r += 2) {
        rows[r] = "........";
    }
    rows[0] = "a.......";
    rows[13] = "..b....";  // row 13: y = 974 - 702 = 272, bottom 240
    BubbleGrid* board = BoardText::makeBoard(rows);
    EXPECT_EQ(board->getRealRow(), 13);
    EXPECT_FALSE(board->landDeadLine(0));
    // The lowest bubble ends at 272 - 32 = 240, which is 48 above Layout::BOUND_Y_MIN at 192. An
    // argument of 48 therefore just reaches it, and touching counts as landing.
    EXPECT_FALSE(board->landDeadLine(47.9f));
    EXPECT_TRUE(board->landDeadLine(48));
    EXPECT_TRUE(board->landDeadLine(100));
    // Asking about the dead line logs nothing, so the one line expected further down comes from
    // isPositionHigherThan.
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(board->isPositionHigherThan(271.5f));
    EXPECT_EQ(lines, (std::vector<std::string>{"catch auto down"}));
    // The comparison is strict and uses the bubble's centre: 272 is not higher than 272, and a
    // false answer writes no line.
    EXPECT_FALSE(board->isPositionHigherThan(272));
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(GridTest, GrowDownAddsTheOtherKindOfRowAndGrowUpRestores) {
    TestFrames::registerAll();
    // The new rows draw random colours, so a fixed seed makes every run see the same ones.
    GameUtils::seed(3);
    for (GridModes mode : {GRID_LONG_TOP, GRID_SHORT_TOP}) {
        const Rows before = mode == GRID_LONG_TOP ? Rows{"abcdefgh", "abcdefg", "a.c....."}
                                                  : Rows{"abcdefg", "abcdefgh", ".b....."};
        BubbleGrid* board = BoardText::makeBoard(before, mode);
        // growDownLine fills the new row from the board's colours. Without this call it would add
        // no bubbles at all.
        board->useAllBubbleColors();
        // Keyed by pointer, to show that the shift moves the same bubble objects and does not make
        // new ones in their place.
        std::map<Bubble*, int> oldIndex;
        for (const auto& b : board->getAllBubbles()) {
            oldIndex[b.get()] = b->getGridIndex();
        }
        const BubbleList added = board->growDownLine();
        // The new top row has to be the other kind, or two rows of equal length would touch. A
        // long top of eight gets seven bubbles above it, and a short top gets eight.
        const bool shortTop = mode == GRID_LONG_TOP;
        EXPECT_EQ(board->getGridMode(), shortTop ? GRID_SHORT_TOP : GRID_LONG_TOP);
        ASSERT_EQ(added.size(), shortTop ? 7u : 8u);
        for (size_t i = 0; i < added.size(); ++i) {
            const Bubble* b = added[i].get();
            EXPECT_EQ(b->getColumn(), static_cast<int>(i));
            EXPECT_EQ(b->getRow(), 0);
            EXPECT_EQ(board->get(static_cast<int>(i)), b);
            EXPECT_FALSE(b->isRemoved());
            const int x0 = shortTop ? Layout::COL_EVEN_MIN_X : Layout::COL_ODD_MIN_X;
            EXPECT_FLOAT_EQ(b->getPositionX(), static_cast<float>(x0 + 64 * static_cast<int>(i)));
            // The new bubbles already belong to row 0 but stand one row gap above it, at 1028
            // instead of 974. Cell and position disagree until something repositions them.
            EXPECT_FLOAT_EQ(b->getPositionY(), 974 + 54);
            EXPECT_GE(b->getType(), COLOR_A);
            EXPECT_LE(b->getType(), COLOR_H);
        }
        for (const auto& [bubble, index] : oldIndex) {
            // One row down is always plus 8, also for the seven-bubble rows.
            EXPECT_EQ(bubble->getGridIndex(), index + 8);
            EXPECT_EQ(board->get(index + 8), bubble);
        }
        BubbleList risen;
        // growUpLine undoes the shift: row 0 goes to the list, the other rows lose 8 from their
        // index and the mode flips back.
        board->growUpLine(risen);
        EXPECT_EQ(board->getGridMode(), mode);
        EXPECT_EQ(BoardText::toText(board), before);
        for (const auto& [bubble, index] : oldIndex) {
            EXPECT_EQ(board->get(index), bubble);
        }
        ASSERT_EQ(risen.size(), added.size());
        for (size_t i = 0; i < risen.size(); ++i) {
            EXPECT_EQ(risen[i].get(), added[i].get());
            EXPECT_TRUE(risen[i]->isRemoved());
        }
    }
}

TEST_F(GridTest, GrowDownWithoutColoursOnlyMovesTheBoard) {
    BubbleGrid* board = BoardText::makeBoard({"ab......"});
    const BubbleList added = board->growDownLine();
    // The shift and the change of mode do not depend on the colours; only the filling of the new
    // row does.
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(board->getGridMode(), GRID_SHORT_TOP);
    EXPECT_EQ(BoardText::toText(board), (Rows{".......", "ab......"}));
}

TEST_F(GridTest, GrowDownMovesTheBottomRowOffTheBoardInsteadOfOverwriting) {
    BubbleGrid* board = BubbleGrid::create();
    board->add(BoardText::makeBubble(COLOR_A, 0, 78));
    board->add(BoardText::makeBubble(COLOR_B, 0, 79));
    // Row 79 is the last one. Its bubble has to leave before row 78 moves into it, so A ends up in
    // row 79 and B is gone. No colours are set, so no new row adds to the count of 1.
    board->growDownLine();
    EXPECT_EQ(board->get(Bubble::gridIndex(0, 79))->getType(), COLOR_A);
    EXPECT_EQ(board->getAllBubbles().size(), 1u);
}

TEST_F(GridTest, GrowUpLineHandsTheTopRowToTheCaller) {
    reef::RefPtr<BubbleGrid> board(BoardText::makeBoard({"ab......", "c......", "d......."}));
    BubbleList risen;
    board->growUpLine(risen);
    // The risen bubbles keep the cell they had, written as column,row.
    EXPECT_EQ(BoardText::cellsOf(risen), (std::vector<std::string>{"0,0", "1,0"}));
    EXPECT_EQ(board->getGridMode(), GRID_SHORT_TOP);
    EXPECT_EQ(BoardText::toText(board.get()), (Rows{"c......", "d......."}));
    drain();
    EXPECT_EQ(risen[0]->getReferenceCount(), 1u) << "only the caller's list keeps it";
}

// One growLimitRow case: the row of the single bubble on the board, or -1 for an empty board, the
// level number, and the number of rows that must be added.
struct LimitRow {
    int lowestRow;
    int level;
    int rowsAdded;
};

TEST_F(GridTest, GrowLimitRowKeepsTheArcadeBoardDeep) {
    TestFrames::registerAll();
    // The first two cases differ only in the level: from row 2, level 11 adds three rows and level
    // 10 adds two. The first and fourth differ only in depth: at level 11, row 2 still gets rows
    // and row 3 gets none.
    const LimitRow rows[] = {{2, 11, 3}, {2, 10, 2}, {0, 1, 2}, {3, 11, 0}, {-1, 11, 3}};
    for (const LimitRow& r : rows) {
        BubbleGrid* board = BubbleGrid::create();
        board->setLevelNumber(r.level);
        board->useAllBubbleColors();
        Bubble* deep = nullptr;
        if (r.lowestRow >= 0) {
            deep = BoardText::makeBubble(COLOR_A, 1, r.lowestRow);
            board->add(deep);
            deep->setPosition(5, 5);  // off its cell: only a grow puts it back
        }
        reef::Node* parent = reef::Node::create();
        board->growLimitRow(parent);
        // Each added row pushes the bubble down by one, so row 2 with three rows added ends at row
        // 5.
        const int expectedRow = r.lowestRow + r.rowsAdded;
        if (deep != nullptr) {
            EXPECT_EQ(deep->getRow(), expectedRow) << r.lowestRow << "/" << r.level;
            if (r.rowsAdded == 0) {
                EXPECT_EQ(deep->getPosition(), reef::Vec2(5, 5)) << "nothing is repositioned";
            } else {
                EXPECT_EQ(deep->getPosition(), Bubble::gridCenter(deep->getColumn(), deep->getRow(),
                                                                  board->getGridMode()));
            }
        }
        // Each added row flips the mode, so an odd number of rows leaves a short top and an even
        // number brings the long top back.
        EXPECT_EQ(board->getGridMode(), r.rowsAdded % 2 == 1 ? GRID_SHORT_TOP : GRID_LONG_TOP);
        size_t newBubbles = 0;
        for (int k = 0; k < r.rowsAdded; ++k) {
            // Counts the new rows by their kind under the final mode: three rows below a short top
            // give 7 + 8 + 7 = 22 bubbles, two rows below a long top give 8 + 7 = 15.
            newBubbles += Bubble::isLongRow(k, board->getGridMode()) ? 8 : 7;
        }
        // The deep bubble was added by hand and its sprite has no place under this parent, so the
        // count covers the new bubbles alone.
        EXPECT_EQ(parent->getChildrenCount(), newBubbles) << r.lowestRow << "/" << r.level;
        for (const auto& b : board->getAllBubbles()) {
            if (b.get() != deep) {
                // Unlike growDownLine on its own, growLimitRow leaves the new bubbles on their
                // cells and not one gap above them.
                EXPECT_EQ(b->getPosition(),
                          Bubble::gridCenter(b->getColumn(), b->getRow(), board->getGridMode()));
                EXPECT_EQ(b->getSprite()->getParent(), parent);
                EXPECT_EQ(b->getSprite()->getLocalZOrder(), 1);
            }
        }
    }
}

TEST_F(GridTest, FormatBubblesPutsEverySpriteOnItsCell) {
    BubbleGrid* board = BoardText::makeBoard({"ab......", "c......"});
    for (const auto& b : board->getAllBubbles()) {
        b->setPosition(1, 1);
    }
    // All bubbles start on the same wrong point, so each position has to be worked out from its
    // own cell. The "c" in column 0 of the short row 1 must go to 128, 920.
    board->formatBubbles();
    for (const auto& b : board->getAllBubbles()) {
        EXPECT_EQ(b->getSprite()->getPosition(),
                  Bubble::gridCenter(b->getColumn(), b->getRow(), GRID_LONG_TOP));
    }
}

TEST_F(GridTest, ClearBlackBubblesTakesTheOverlaysAndKeepsTheFlag) {
    BubbleGrid* board = BoardText::makeBoard({"ab......"});
    Bubble* inked = board->get(0);
    Bubble* clean = board->get(1);
    inked->setBlackened(true);
    inked->getSprite()->addChild(reef::Sprite::create());
    clean->getSprite()->addChild(reef::Sprite::create());
    // The flag decides whose children go. The second sprite has a child as well and keeps it,
    // because its bubble was never blackened.
    board->clearBlackBubbles();
    EXPECT_EQ(inked->getSprite()->getChildrenCount(), 0u);
    EXPECT_TRUE(inked->isBlackened());
    EXPECT_EQ(clean->getSprite()->getChildrenCount(), 1u);
}

TEST_F(GridTest, ShooterXIsConvertedAndStatisticsReplaced) {
    reef::RefPtr<BubbleGrid> board(BubbleGrid::create());
    board->setShooterX(Layout::SHOOTER_DEFAULT_X);
    EXPECT_EQ(board->getShooterX(), 320);
    StatisticsData* data = StatisticsData::make();
    board->setStatisticsData(data);
    EXPECT_EQ(board->getStatisticsData(), data);
    drain();
    // After the drain one reference is left, which is the board's own: setStatisticsData keeps
    // what it is given.
    EXPECT_EQ(data->getReferenceCount(), 1u);
}

TEST_F(GridTest, RemoveAllObjectsEmptiesEverything) {
    BubbleGrid* board = BoardText::makeBoard({"ab......"});
    board->refreshBubbleColors();
    board->addAnimal(Animal::make());
    board->addSkillProbability(SkillProbability::make(SKILL_BOMB, 1, 10));
    board->removeAllObjects(true);
    EXPECT_TRUE(board->isEmpty());
    EXPECT_TRUE(board->getColors().empty());
    EXPECT_TRUE(board->getAnimals().empty());
    EXPECT_TRUE(board->getSkillProbabilities().empty());
    // A new board has statistics, but an emptied one has none, so code that runs after
    // removeAllObjects must expect null here.
    EXPECT_EQ(board->getStatisticsData(), nullptr);
}

}  // namespace

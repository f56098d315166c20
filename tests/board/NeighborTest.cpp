/*
 * Checks which cells a bubble reports as its neighbours on a staggered board where rows of eight
 * and seven cells alternate. Boards are built from text rows or filled by hand, then one bubble is
 * asked for its neighbours in two forms. The list form holds the occupied cells in a fixed order,
 * while the map form also keeps empty cells, as null entries keyed by direction. Cells are written
 * as "column,row", counted from 0.
 */
#include <string>
#include <vector>

#include "game/board/Bubble.h"
#include "game/board/BubbleGrid.h"
#include "tests/board/BoardTestBase.h"

namespace {

class NeighborTest : public BoardTestBase {};

using Cells = std::vector<std::string>;

// A board with a bubble in every cell of the first rows.
std::vector<std::string> fullRows(int count, GridModes mode) {
    std::vector<std::string> rows;
    for (int r = 0; r < count; ++r) {
        // The text width has to match the kind of row, eight cells for a long one and seven for a
        // short one. With GRID_LONG_TOP the even rows are long.
        rows.push_back(Bubble::isLongRow(r, mode) ? "aaaaaaaa" : "aaaaaaa");
    }
    return rows;
}

struct OrderRow {
    const char* what;
    GridModes mode;
    int column;
    int row;
    Cells expected;
};

TEST_F(NeighborTest, ListOrderFollowsTheKindOfRow) {
    // A long row lists right, left, upper right, upper left, lower right, lower left; a short row
    // starts each pair with the left side. In a long row, column c touches columns c-1 and c of
    // the rows next to it; in a short row it touches c and c+1. So 3,2 meets 2,1 and 3,1, while
    // 3,1 meets 3,0 and 4,0.
    const OrderRow rows[] = {
        {"long row", GRID_LONG_TOP, 3, 2, {"4,2", "2,2", "3,1", "2,1", "3,3", "2,3"}},
        {"long row column 0", GRID_LONG_TOP, 0, 2, {"1,2", "0,1", "0,3"}},
        {"long row column 7", GRID_LONG_TOP, 7, 2, {"6,2", "6,1", "6,3"}},
        {"short row", GRID_LONG_TOP, 3, 1, {"2,1", "4,1", "3,0", "4,0", "3,2", "4,2"}},
        {"short row column 0", GRID_LONG_TOP, 0, 1, {"1,1", "0,0", "1,0", "0,2", "1,2"}},
        {"short row column 6", GRID_LONG_TOP, 6, 1, {"5,1", "6,0", "7,0", "6,2", "7,2"}},
        {"top long row column 0", GRID_LONG_TOP, 0, 0, {"1,0", "0,1"}},
        {"top long row", GRID_LONG_TOP, 4, 0, {"5,0", "3,0", "4,1", "3,1"}},
        {"top short row", GRID_SHORT_TOP, 2, 0, {"1,0", "3,0", "2,1", "3,1"}},
        {"long row under a short top",
         GRID_SHORT_TOP,
         3,
         1,
         {"4,1", "2,1", "3,0", "2,0", "3,2", "2,2"}},
    };
    for (const OrderRow& r : rows) {
        BubbleGrid* board = BoardText::makeBoard(fullRows(4, r.mode), r.mode);
        Bubble* b = board->get(Bubble::gridIndex(r.column, r.row));
        // Stops here on an empty cell, because the next line dereferences b.
        ASSERT_NE(b, nullptr) << r.what;
        EXPECT_EQ(BoardText::cellsOf(b->getNeighborBubbles(board)), r.expected) << r.what;
    }
}

TEST_F(NeighborTest, BottomRowHasNoLowerNeighbours) {
    BubbleGrid* board = BoardText::makeBoard({}, GRID_LONG_TOP);
    for (int c = 0; c < 8; ++c) {
        board->add(BoardText::makeBubble(COLOR_A, c, 78));
    }
    Bubble* b = BoardText::makeBubble(COLOR_B, 3, 79);
    board->add(b);
    EXPECT_EQ(BoardText::cellsOf(b->getNeighborBubbles(board)), (Cells{"3,78", "4,78"}));
}

TEST_F(NeighborTest, EmptyCellsAreSkippedInTheList) {
    BubbleGrid* board = BoardText::makeBoard({"a.a.....", "..a....", "aaa....."});
    // Cell 2,1 lies in a short row, so it touches columns 2 and 3 above and below; only column 2
    // is filled there.
    Bubble* b = board->get(Bubble::gridIndex(2, 1));
    EXPECT_EQ(BoardText::cellsOf(b->getNeighborBubbles(board)), (Cells{"2,0", "2,2"}));
}

TEST_F(NeighborTest, MapHoldsEveryCellInsideTheBoardWithNullForEmptyOnes) {
    BubbleGrid* board = BoardText::makeBoard({"aa.a....", "a......"});
    NeighborMap map;
    board->get(Bubble::gridIndex(1, 0))->getNeighborBubbles(board, map);
    // Row 0 has no upper directions.
    std::vector<Directions> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys,
              (std::vector<Directions>{DIR_LEFT, DIR_RIGHT, DIR_BOTTOM_LEFT, DIR_BOTTOM_RIGHT}));
    // Index 0 is the cell at column 0, row 0.
    EXPECT_EQ(map[DIR_LEFT].get(), board->get(0));
    EXPECT_EQ(map[DIR_RIGHT].get(), nullptr);
    EXPECT_EQ(map[DIR_BOTTOM_LEFT].get(), board->get(Bubble::gridIndex(0, 1)));
    EXPECT_EQ(map[DIR_BOTTOM_RIGHT].get(), nullptr);

    NeighborMap edge;
    board->get(0)->getNeighborBubbles(board, edge);
    keys.clear();
    for (const auto& entry : edge) {
        keys.push_back(entry.first);
    }
    EXPECT_EQ(keys, (std::vector<Directions>{DIR_RIGHT, DIR_BOTTOM_RIGHT}));
}

TEST_F(NeighborTest, ShortRowRightEdgeMapsTheAlwaysEmptyCell) {
    BubbleGrid* board = BoardText::makeBoard(fullRows(3, GRID_LONG_TOP));
    NeighborMap map;
    board->get(Bubble::gridIndex(6, 1))->getNeighborBubbles(board, map);
    // The list form drops this cell, but the map keeps column 7 of a short row as a null entry.
    // The key is counted first, because indexing a map with a missing key would add a null entry
    // and let the next check pass.
    ASSERT_EQ(map.count(DIR_RIGHT), 1u);
    EXPECT_EQ(map[DIR_RIGHT].get(), nullptr);
    EXPECT_EQ(map.size(), 6u);
}

}  // namespace

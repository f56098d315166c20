/*
 * Checks the generator's board geometry and array output, the builder that ties loose bubbles to
 * the top row, and the independent file reader, on boards small enough to work out by hand. Arrays
 * written by the generator's board, or typed in here, are wrapped as JSON and handed to the
 * reader, so a disagreement between the two cell numberings shows up as a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/levels/FileBoard.h"
#include "tools/levelgen/HexBoard.h"
#include "tools/levelgen/SupportBuilder.h"

using Cell = HexBoard::Cell;

namespace {
// Puts both sides of a comparison in cell index order, so the tests do not depend on the order in
// which neighbours are listed.
std::vector<Cell> sorted(std::vector<Cell> cells) {
    std::sort(cells.begin(), cells.end(),
              [](Cell a, Cell b) { return HexBoard::cellIndex(a) < HexBoard::cellIndex(b); });
    return cells;
}

Json::Value array(const std::vector<int>& values) {
    // Starting from an explicit array type keeps an empty input an array instead of a JSON null.
    Json::Value result(Json::arrayValue);
    for (int v : values) {
        result.append(v);
    }
    return result;
}
}  // namespace

TEST(HexBoard, NeighboursFollowTheAlternatingRows) {
    struct Case {
        Cell cell;
        std::vector<Cell> expected;
    };
    // Both ends of a long and of a short row are covered besides an inner cell with all six
    // neighbours, because the column shift between rows goes wrong first at the edges.
    const Case cases[] = {
        {{0, 0}, {{1, 0}, {0, 1}}},
        {{7, 0}, {{6, 0}, {6, 1}}},
        {{0, 1}, {{0, 0}, {1, 0}, {1, 1}, {0, 2}, {1, 2}}},
        {{6, 1}, {{6, 0}, {7, 0}, {5, 1}, {6, 2}, {7, 2}}},
        {{3, 2}, {{2, 1}, {3, 1}, {2, 2}, {4, 2}, {2, 3}, {3, 3}}},
        {{0, 4}, {{0, 3}, {1, 4}, {0, 5}}},
    };
    const HexBoard board(10);
    for (const Case& c : cases) {
        EXPECT_EQ(sorted(board.neighbours(c.cell)), sorted(c.expected))
            << c.cell.column << "," << c.cell.row;
    }
}

TEST(HexBoard, ArrayPositionDiffersFromCellIndexFromRowTwoOn) {
    HexBoard board(4);
    board.set({0, 2}, 5);
    const std::vector<int> bubbles = board.bubbleArray();
    // The array stops at the last bubble: 8 cells of row 0, 7 of row 1 and one of row 2 make 16
    // entries, with the bubble at position 15. Its cell index is 0 + 2 * 8 = 16, because indexes
    // count 8 per row even for short rows.
    ASSERT_EQ(bubbles.size(), 16u);
    EXPECT_EQ(bubbles[15], 5);
    EXPECT_EQ(HexBoard::cellIndex({0, 2}), 16);
    EXPECT_EQ(FileBoard(array(bubbles)).typeAtIndex(16), 5);
}

TEST(HexBoard, EmptyBoardWritesAnEmptyArray) {
    EXPECT_TRUE(HexBoard(5).bubbleArray().empty());
    EXPECT_EQ(HexBoard(5).lowestRow(), -1);
}

TEST(HexBoard, MirrorKeepsTheHeightAndFlipsTheSide) {
    EXPECT_EQ(HexBoard::mirror({0, 0}), (Cell{7, 0}));
    EXPECT_EQ(HexBoard::mirror({2, 1}), (Cell{4, 1}));
    EXPECT_EQ(HexBoard::halfX({0, 0}) + HexBoard::halfX({7, 0}), HexBoard::HALF_STEPS);
}

TEST(SupportBuilder, HangsAnIslandFromTheTopRow) {
    HexBoard board(10);
    board.set({3, 0}, 1);
    for (const Cell cell : {Cell{2, 6}, Cell{3, 6}, Cell{2, 7}}) {
        board.set(cell, 1);
    }
    // Confirms that the three cells really hang loose while rows 1 to 5 are empty; without this
    // the later checks could pass on a board that needed no support.
    ASSERT_EQ(board.floatingCells().size(), 3u);
    EXPECT_GT(SupportBuilder::hangFromTop(board, 1), 0);
    EXPECT_TRUE(board.floatingCells().empty());
    EXPECT_TRUE(board.occupied({2, 6}) && board.occupied({3, 6}) && board.occupied({2, 7}));
    // Support may fill cells above the island but must not make the board deeper than its row 7.
    EXPECT_EQ(board.lowestRow(), 7);
}

TEST(SupportBuilder, LeavesAHangingBoardAlone) {
    HexBoard board(5);
    // Each cell touches the next: (0, 0) holds (0, 1), and short cell 0 touches long cells 0 and 1
    // below it, so (1, 2) hangs too.
    for (const Cell cell : {Cell{0, 0}, Cell{0, 1}, Cell{1, 2}}) {
        board.set(cell, 2);
    }
    EXPECT_EQ(SupportBuilder::hangFromTop(board, 1), 0);
    EXPECT_EQ(board.count(), 3);
}

// The file check itself must be able to fail: a bubble two rows under an empty row floats.
TEST(FileBoard, FindsABubbleThatHangsFromNothing) {
    std::vector<int> bubbles(8 + 7 + 8, 0);
    bubbles[0] = 1;
    bubbles[15 + 4] = 2;  // row 2, column 4
    const FileBoard board(array(bubbles));
    const auto floating = board.floating();
    ASSERT_EQ(floating.size(), 1u);
    EXPECT_EQ(floating.front().column, 4);
    EXPECT_EQ(floating.front().row, 2);
}

TEST(FileBoard, BubblesBeyondRowSeventyNineAreCountedAsPastTheBoard) {
    // Rows 0 to 79 are 40 long and 40 short ones, 600 cells in all, which leaves three entries
    // over.
    std::vector<int> bubbles(40 * 8 + 40 * 7 + 3, 1);
    EXPECT_EQ(FileBoard(array(bubbles)).entriesPastBoard(), 3);
}

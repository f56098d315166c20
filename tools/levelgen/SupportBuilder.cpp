/*
 * Ties loose pieces of a board to its top row by growing columns of support cells upwards, one
 * piece at a time. The loose cells are looked up again after each column, since one column may
 * hold several pieces.
 */
#include "tools/levelgen/SupportBuilder.h"

#include <algorithm>
#include <cstdlib>

using Cell = HexBoard::Cell;

int SupportBuilder::hangFromTop(HexBoard& board, int supportValue) {
    int added = 0;
    for (std::vector<Cell> floating = board.floatingCells(); !floating.empty();
         floating = board.floatingCells()) {
        // The new support belongs to the piece it holds until it meets the hanging board.
        const Cell start = highestCell(floating);
        // Fixed for the whole column: aiming at the previous cell instead would let it drift
        // sideways.
        const int targetHalfX = HexBoard::halfX(start);
        Cell cell = start;
        // A piece starting in row 3 with nothing near gains cells in rows 2, 1 and 0, so 3 are
        // added.
        while (cell.row > 0 && !touchesLinked(board, cell, floating)) {
            cell = cellAbove(board, cell, targetHalfX);
            if (!board.occupied(cell)) {
                board.set(cell, supportValue);
                floating.push_back(cell);
                ++added;
            }
        }
    }
    return added;
}

Cell SupportBuilder::highestCell(const std::vector<Cell>& cells) {
    // Cells come in row order, so the first one is a highest one.
    return cells.front();
}

// On equal distance the first neighbour stays. Needs a row above, which the caller's row test
// ensures.
Cell SupportBuilder::cellAbove(const HexBoard& board, Cell cell, int targetHalfX) {
    Cell best{-1, -1};
    for (const Cell& next : board.neighbours(cell)) {
        if (next.row != cell.row - 1) {
            continue;
        }
        if (best.row < 0 || std::abs(HexBoard::halfX(next) - targetHalfX) <
                                std::abs(HexBoard::halfX(best) - targetHalfX)) {
            best = next;
        }
    }
    return best;
}

bool SupportBuilder::touchesLinked(const HexBoard& board, Cell cell,
                                   const std::vector<Cell>& floating) {
    for (const Cell& next : board.neighbours(cell)) {
        if (board.occupied(next) &&
            std::find(floating.begin(), floating.end(), next) == floating.end()) {
            return true;
        }
    }
    return false;
}

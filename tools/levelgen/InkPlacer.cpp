#include "tools/levelgen/InkPlacer.h"

#include <algorithm>
#include <map>

using Cell = HexBoard::Cell;

namespace {
// A colour keeps at least this many bubbles when ink takes one of its cells.
constexpr int COLOUR_RESERVE = 3;
}  // namespace

InkPlacer::InkPlacer(reef::Random& random) : random(random) {}

void InkPlacer::place(HexBoard& board, int count, const std::vector<int>& starCells) {
    std::map<int, int> colourCounts;
    for (const Cell& cell : board.occupiedCells()) {
        ++colourCounts[board.get(cell)];
    }
    // Ink works best in the middle and lower part, where its blast cuts bubbles loose.
    const int highest = std::max(1, board.lowestRow() / 3);
    std::vector<Cell> candidates;
    for (const Cell& cell : board.occupiedCells()) {
        const bool star = std::find(starCells.begin(), starCells.end(),
                                    HexBoard::cellIndex(cell)) != starCells.end();
        if (cell.row >= highest && !star) {
            candidates.push_back(cell);
        }
    }
    random.shuffle(candidates);
    int placed = 0;
    for (const Cell& cell : candidates) {
        if (placed == count) {
            break;
        }
        const int colour = board.get(cell);
        const std::vector<Cell> near = board.neighbours(cell);
        const bool besideInk =
            std::any_of(near.begin(), near.end(), [&](Cell n) { return board.get(n) == INK; });
        if (colour == INK || besideInk || colourCounts[colour] <= COLOUR_RESERVE) {
            continue;
        }
        --colourCounts[colour];
        board.set(cell, INK);
        ++placed;
    }
}

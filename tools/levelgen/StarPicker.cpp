/*
 * Picks which bubbles of a finished board carry stars. pick() sorts the coloured bubbles into
 * overlapping pools by row and by whether they hang from the row above, then calls choose() on one
 * pool after another, the deep ones first and then the safest. The growing list of chosen cells is
 * shared by these calls, so each choice affects the ranking of the next.
 */
#include "tools/levelgen/StarPicker.h"

#include <algorithm>
#include <cmath>
#include <iterator>

using Cell = HexBoard::Cell;

namespace {
constexpr int THIRDS = 3;
// A narrow top leaves few row-0 bubbles; the next safest stars hang just below it.
constexpr int SHALLOW_ROW = 1;
// Gives 0, 1 or 2 for a halfX from 1 to HALF_STEPS - 1. Multiplying first matters, as the integer
// division would otherwise round nearly everything to 0.
int third(Cell cell) {
    return (HexBoard::halfX(cell) - 1) * THIRDS / (HexBoard::HALF_STEPS - 1);
}
}  // namespace

StarPicker::StarPicker(reef::Random& random) : random(random) {}

int StarPicker::sameColourNeighbours(const HexBoard& board, Cell cell) {
    int same = 0;
    for (const Cell& next : board.neighbours(cell)) {
        same += board.occupied(next) && board.get(next) == board.get(cell) ? 1 : 0;
    }
    return same;
}

// False for row 0, which has no row above it, so pick() tests that row separately.
bool StarPicker::hangsFromAbove(const HexBoard& board, Cell cell) {
    for (const Cell& next : board.neighbours(cell)) {
        if (next.row == cell.row - 1 && board.occupied(next)) {
            return true;
        }
    }
    return false;
}

std::vector<int> StarPicker::pick(const HexBoard& board, int stars, int deepStars, double depth) {
    const int lowest = board.lowestRow();
    // With a lowest row of 9 and a depth of 0.6 deep stars start at row 5. The minimum of 2 keeps
    // them clear of the safe row 0 and the shallow row 1 on low boards.
    const int deepFrom = std::max(2, static_cast<int>(std::lround(lowest * depth)));
    std::vector<Cell> deep;
    std::vector<Cell> safe;
    std::vector<Cell> shallow;
    std::vector<Cell> anyColour;
    for (const Cell& cell : board.occupiedCells()) {
        if (!isColour(board.get(cell))) {
            continue;
        }
        if (cell.row == 0 || hangsFromAbove(board, cell)) {
            anyColour.push_back(cell);
        }
        if (cell.row == 0) {
            safe.push_back(cell);
        } else if (cell.row <= SHALLOW_ROW && hangsFromAbove(board, cell)) {
            shallow.push_back(cell);
        }
        if (cell.row >= deepFrom && hangsFromAbove(board, cell)) {
            deep.push_back(cell);
        }
    }
    // A deep star on a bubble of a colour of its own is collected only by building a group
    // around it from below, shot by shot; one careless shot above drops it. Those come first.
    std::vector<Cell> lonely;
    std::copy_if(deep.begin(), deep.end(), std::back_inserter(lonely),
                 [&](Cell cell) { return sameColourNeighbours(board, cell) == 0; });
    std::vector<Cell> chosen;
    // The lonely bubbles are also in deep, so that pool is used only once they have run out. Deep
    // stars count towards the total and never exceed it.
    for (int i = 0; i < deepStars && static_cast<int>(chosen.size()) < stars; ++i) {
        if (!choose(board, lonely, chosen) && !choose(board, deep, chosen)) {
            break;
        }
    }
    // The calls do the work, and the first pool with a free bubble ends the chain. If the pools
    // run dry, fewer stars than asked for are returned.
    while (static_cast<int>(chosen.size()) < stars &&
           (choose(board, safe, chosen) || choose(board, shallow, chosen) ||
            choose(board, anyColour, chosen))) {
    }
    std::vector<int> indexes;
    for (const Cell& cell : chosen) {
        indexes.push_back(HexBoard::cellIndex(cell));
    }
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

// Takes its own copy of the pool, because it removes and reorders cells. Returns false only when
// each candidate is already chosen.
bool StarPicker::choose(const HexBoard& board, std::vector<Cell> candidates,
                        std::vector<Cell>& chosen) {
    // Stars spread over the width of the board and never touch each other.
    auto taken = [&](Cell cell) {
        return std::find(chosen.begin(), chosen.end(), cell) != chosen.end();
    };
    auto touching = [&](Cell cell) {
        const std::vector<Cell> near = board.neighbours(cell);
        return std::any_of(near.begin(), near.end(), taken);
    };
    auto thirdUsed = [&](Cell cell) {
        return std::any_of(chosen.begin(), chosen.end(),
                           [&](Cell other) { return third(other) == third(cell); });
    };
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(), taken), candidates.end());
    if (candidates.empty()) {
        return false;
    }
    // Shuffling before a stable sort makes the pick random among equally ranked cells.
    random.shuffle(candidates);
    std::stable_sort(candidates.begin(), candidates.end(), [&](Cell a, Cell b) {
        // Lower is better: touching a star weighs 2 and sharing its third 1, so a used third is
        // preferred to contact. This only ranks: if all candidates touch a star, one is still
        // taken.
        const int rankA = (touching(a) ? 2 : 0) + (thirdUsed(a) ? 1 : 0);
        const int rankB = (touching(b) ? 2 : 0) + (thirdUsed(b) ? 1 : 0);
        return rankA < rankB;
    });
    chosen.push_back(candidates.front());
    return true;
}

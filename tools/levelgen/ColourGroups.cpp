/*
 * Flood-fills the board from each bubble that has no group yet, collecting touching cells of the
 * same colour; a lone bubble forms a group of one.
 */
#include "tools/levelgen/ColourGroups.h"

#include <set>

#include "tools/levelgen/InkPlacer.h"

using Cell = HexBoard::Cell;

std::vector<std::vector<Cell>> ColourGroups::of(const HexBoard& board) {
    std::vector<std::vector<Cell>> groups;
    std::set<int> grouped;
    for (const Cell& start : board.occupiedCells()) {
        const int colour = board.get(start);
        if (colour == InkPlacer::INK || !grouped.insert(HexBoard::cellIndex(start)).second) {
            continue;
        }
        std::vector<Cell> group = {start};
        // The group is its own work queue. It is walked by index because push_back may move its
        // storage.
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (const Cell& next : board.neighbours(group[i])) {
                if (board.get(next) == colour && grouped.insert(HexBoard::cellIndex(next)).second) {
                    group.push_back(next);
                }
            }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

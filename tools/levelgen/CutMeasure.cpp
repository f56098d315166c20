/*
 * Grows each same-coloured group by flood fill, skips single bubbles and groups no open cell
 * touches, then removes each remaining group from a copy of the board to count what floats.
 */
#include "tools/levelgen/CutMeasure.h"

#include <algorithm>
#include <set>
#include <vector>

using Cell = HexBoard::Cell;

double CutMeasure::largestCut(const HexBoard& board) {
    const int total = board.count();
    if (total == 0) {
        return 0;
    }
    std::set<int> open;
    for (const Cell& cell : board.openCells()) {
        open.insert(HexBoard::cellIndex(cell));
    }
    std::set<int> grouped;
    int largest = 0;
    for (const Cell& start : board.occupiedCells()) {
        const int colour = board.get(start);
        if (colour == INK || grouped.contains(HexBoard::cellIndex(start))) {
            continue;
        }
        std::vector<Cell> group = {start};
        grouped.insert(HexBoard::cellIndex(start));
        bool reachable = false;
        // The group doubles as the work queue and grows while it is read, so the loop goes by
        // index: push_back may invalidate iterators.
        for (std::size_t i = 0; i < group.size(); ++i) {
            for (const Cell& next : board.neighbours(group[i])) {
                reachable = reachable || open.contains(HexBoard::cellIndex(next));
                if (board.get(next) == colour && grouped.insert(HexBoard::cellIndex(next)).second) {
                    group.push_back(next);
                }
            }
        }
        if (group.size() < 2 || !reachable) {
            continue;
        }
        // Each group is cut from a fresh copy, so losses never add up: 3 bubbles dropping 5 more
        // out of 20 give 0.4.
        HexBoard cut = board;
        for (const Cell& member : group) {
            cut.set(member, 0);
        }
        largest = std::max(largest, static_cast<int>(group.size() + cut.floatingCells().size()));
    }
    return static_cast<double>(largest) / total;
}

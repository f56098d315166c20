#include "tools/levelgen/CutMeasure.h"

#include <algorithm>
#include <set>
#include <vector>

#include "tools/levelgen/ColourGroups.h"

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
    int largest = 0;
    for (const std::vector<Cell>& group : ColourGroups::of(board)) {
        const bool reachable = std::any_of(group.begin(), group.end(), [&](const Cell& member) {
            const std::vector<Cell> around = board.neighbours(member);
            return std::any_of(around.begin(), around.end(), [&](const Cell& next) {
                return open.contains(HexBoard::cellIndex(next));
            });
        });
        if (group.size() < 2 || !reachable) {
            continue;
        }
        HexBoard cut = board;
        for (const Cell& member : group) {
            cut.set(member, 0);
        }
        largest = std::max(largest, static_cast<int>(group.size() + cut.floatingCells().size()));
    }
    return static_cast<double>(largest) / total;
}

/*
 * Keeps the board in one flat array with eight slots per row, so a short row leaves its last slot
 * unused. Reads and writes are checked against the board's edges, and the neighbour lookup builds
 * on the same check. One flood fill over those neighbours serves two questions: which bubbles hang
 * from row 0, and which empty cells a shot can get to.
 */
#include "tools/levelgen/HexBoard.h"

#include <algorithm>

// The cells are sized from the clamped rowCount, which works because rowCount is declared before
// cells and so is initialised first.
HexBoard::HexBoard(int rows)
    : rowCount(std::clamp(rows, 1, ROW_NUM)),
      cells(static_cast<std::size_t>(rowCount * LONG_COL_NUM), 0) {}

bool HexBoard::contains(Cell cell) const {
    return cell.row >= 0 && cell.row < rowCount && cell.column >= 0 &&
           cell.column < rowLength(cell.row);
}

// A cell off the board reads as 0, the same as an empty one, and set() ignores it.
int HexBoard::get(Cell cell) const {
    return contains(cell) ? cells[static_cast<std::size_t>(slot(cell))] : 0;
}

void HexBoard::set(Cell cell, int type) {
    if (contains(cell)) {
        cells[static_cast<std::size_t>(slot(cell))] = type;
    }
}

std::vector<HexBoard::Cell> HexBoard::neighbours(Cell cell) const {
    // The rows above and below a long row are short and sit half a bubble to the right, so a
    // long cell touches the short cells c - 1 and c; a short cell touches the long cells c, c + 1.
    const int shift = isLongRow(cell.row) ? -1 : 0;
    // Long cell (3, 2) touches columns 2 and 3 in rows 1 and 3, while short cell (3, 1) touches
    // columns 3 and 4 in rows 0 and 2. Candidates beyond an edge, such as column -1, are dropped
    // below.
    const Cell candidates[] = {
        {cell.column - 1, cell.row},         {cell.column + 1, cell.row},
        {cell.column + shift, cell.row - 1}, {cell.column + shift + 1, cell.row - 1},
        {cell.column + shift, cell.row + 1}, {cell.column + shift + 1, cell.row + 1},
    };
    std::vector<Cell> result;
    for (const Cell& candidate : candidates) {
        if (contains(candidate)) {
            result.push_back(candidate);
        }
    }
    return result;
}

std::vector<HexBoard::Cell> HexBoard::allCells() const {
    std::vector<Cell> result;
    for (int row = 0; row < rowCount; ++row) {
        for (int column = 0; column < rowLength(row); ++column) {
            result.push_back({column, row});
        }
    }
    return result;
}

std::vector<HexBoard::Cell> HexBoard::occupiedCells() const {
    std::vector<Cell> result;
    for (const Cell& cell : allCells()) {
        if (occupied(cell)) {
            result.push_back(cell);
        }
    }
    return result;
}

int HexBoard::count() const {
    return static_cast<int>(occupiedCells().size());
}

int HexBoard::lowestRow() const {
    for (int row = rowCount - 1; row >= 0; --row) {
        for (int column = 0; column < rowLength(row); ++column) {
            if (occupied({column, row})) {
                return row;
            }
        }
    }
    return -1;
}

// Fills through bubbles or through empty cells, as throughOccupied says, and marks a cell when it
// is pushed, so none is stacked twice. When filling through empty cells the roots must lie on the
// board: occupied() is false for an outside cell too, and its slot would then be used unchecked.
std::vector<bool> HexBoard::reachable(const std::vector<Cell>& roots, bool throughOccupied) const {
    std::vector<bool> seen(cells.size(), false);
    std::vector<Cell> stack;
    for (const Cell& root : roots) {
        if (occupied(root) == throughOccupied && !seen[static_cast<std::size_t>(slot(root))]) {
            seen[static_cast<std::size_t>(slot(root))] = true;
            stack.push_back(root);
        }
    }
    while (!stack.empty()) {
        const Cell cell = stack.back();
        stack.pop_back();
        for (const Cell& next : neighbours(cell)) {
            auto index = static_cast<std::size_t>(slot(next));
            if (!seen[index] && occupied(next) == throughOccupied) {
                seen[index] = true;
                stack.push_back(next);
            }
        }
    }
    return seen;
}

std::vector<HexBoard::Cell> HexBoard::floatingCells() const {
    std::vector<Cell> top;
    // Empty cells of row 0 can be listed too, since reachable() drops roots that hold no bubble.
    for (int column = 0; column < LONG_COL_NUM; ++column) {
        top.push_back({column, 0});
    }
    const std::vector<bool> linked = reachable(top, true);
    std::vector<Cell> result;
    for (const Cell& cell : occupiedCells()) {
        if (!linked[static_cast<std::size_t>(slot(cell))]) {
            result.push_back(cell);
        }
    }
    return result;
}

std::vector<HexBoard::Cell> HexBoard::openCells() const {
    // Shots come from below the board: the row under the lowest bubble is open everywhere.
    const int bottom = lowestRow() + 1;
    // A bubble in the last row leaves no row beneath to start from, so no cell counts as open. An
    // empty board gives bottom = 0, and every cell is open.
    if (bottom >= rowCount) {
        return {};
    }
    std::vector<Cell> roots;
    for (int column = 0; column < rowLength(bottom); ++column) {
        roots.push_back({column, bottom});
    }
    const std::vector<bool> open = reachable(roots, false);
    std::vector<Cell> result;
    for (const Cell& cell : allCells()) {
        if (open[static_cast<std::size_t>(slot(cell))]) {
            result.push_back(cell);
        }
    }
    return result;
}

// Short rows add only seven entries, so positions here differ from cellIndex(): cell (0, 2) is
// entry 15 but has index 16.
std::vector<int> HexBoard::bubbleArray() const {
    std::vector<int> result;
    for (const Cell& cell : allCells()) {
        result.push_back(get(cell));
    }
    while (!result.empty() && result.back() == 0) {
        result.pop_back();
    }
    return result;
}

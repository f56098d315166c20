/*
 * Turns a flat JSON list of bubble types into board cells and answers where they sit, what they
 * touch and which ones hang loose. The constructor fills a map keyed by cell index and a list in
 * reading order; the queries read those two and change nothing. The neighbour rule sits in one
 * method, on which both the check for support from above and the flood fill from row 0 rely.
 */
#include "tests/levels/FileBoard.h"

#include <algorithm>

namespace {
constexpr int LONG_ROW = 8;
constexpr int SHORT_ROW = 7;
int rowLength(int row) {
    return row % 2 == 0 ? LONG_ROW : SHORT_ROW;
}
}  // namespace

// An empty cell (0) stores nothing but still moves the cursor. Entry 15 comes after 8 + 7 cells,
// so it lands on column 0 of row 2 and gets index 16, not 15.
FileBoard::FileBoard(const Json::Value& bubbles) {
    int column = 0;
    int row = 0;
    for (const Json::Value& entry : bubbles) {
        if (row >= ROWS) {
            ++pastBoard;
            continue;
        }
        // A non-integer entry is kept as type -1, so a range check on the stored types can report
        // it.
        const int type = entry.isInt() ? entry.asInt() : -1;
        if (type != 0) {
            typeByIndex[column + row * LONG_ROW] = type;
            all.push_back({column, row, type});
        }
        if (++column == rowLength(row)) {
            column = 0;
            ++row;
        }
    }
}

int FileBoard::typeAt(int column, int row) const {
    return typeAtIndex(column + row * LONG_ROW);
}

int FileBoard::typeAtIndex(int index) const {
    const auto found = typeByIndex.find(index);
    return found == typeByIndex.end() ? 0 : found->second;
}

int FileBoard::lowestRow() const {
    int lowest = -1;
    for (const Bubble& bubble : all) {
        lowest = std::max(lowest, bubble.row);
    }
    return lowest;
}

std::set<int> FileBoard::colours() const {
    std::set<int> result;
    for (const Bubble& bubble : all) {
        if (bubble.type >= 1 && bubble.type <= 8) {
            result.insert(bubble.type);
        }
    }
    return result;
}

std::vector<std::pair<int, int>> FileBoard::touching(int column, int row) const {
    // A short row sits half a bubble right of the long rows around it: the long cell c touches
    // the short cells c - 1 and c above and below; the short cell c the long cells c and c + 1.
    const int left = row % 2 == 0 ? column - 1 : column;
    std::vector<std::pair<int, int>> result = {{column - 1, row}, {column + 1, row}};
    for (int other : {row - 1, row + 1}) {
        result.push_back({left, other});
        result.push_back({left + 1, other});
    }
    // Has to happen before a cell is turned into an index: column 8 of row 0 would give 8, which
    // is the index of column 0 in row 1. For (7, 0) just (6, 0) and (6, 1) remain.
    std::erase_if(result, [](const std::pair<int, int>& cell) {
        return cell.second < 0 || cell.second >= ROWS || cell.first < 0 ||
               cell.first >= rowLength(cell.second);
    });
    return result;
}

bool FileBoard::heldFromAbove(int column, int row) const {
    const auto near = touching(column, row);
    return std::any_of(near.begin(), near.end(), [&](const std::pair<int, int>& cell) {
        return cell.second == row - 1 && typeAt(cell.first, cell.second) != 0;
    });
}

std::vector<FileBoard::Bubble> FileBoard::floating() const {
    std::set<int> linked;
    std::vector<std::pair<int, int>> stack;
    for (int column = 0; column < LONG_ROW; ++column) {
        if (typeAt(column, 0) != 0) {
            linked.insert(column);
            stack.push_back({column, 0});
        }
    }
    while (!stack.empty()) {
        const auto [column, row] = stack.back();
        stack.pop_back();
        for (const auto& [c, r] : touching(column, row)) {
            const int index = c + r * LONG_ROW;
            // The insert succeeds once per cell, so no cell is stacked twice and the loop ends
            // although neighbours point back at each other.
            if (typeAtIndex(index) != 0 && linked.insert(index).second) {
                stack.push_back({c, r});
            }
        }
    }
    std::vector<Bubble> result;
    for (const Bubble& bubble : all) {
        if (!linked.contains(bubble.column + bubble.row * LONG_ROW)) {
            result.push_back(bubble);
        }
    }
    return result;
}

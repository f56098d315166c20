#pragma once

#include <json/value.h>

#include <map>
#include <set>
#include <vector>

// The starting board of a level file read the way the game's loader reads "bubbles": a cursor
// walks row 0 (8 cells), row 1 (7 cells), row 2 (8 cells) and so on; the cell of column c in
// row r has the index c + r * 8. Written apart from the generator, so the checks do not
// trust the generator's own model.
class FileBoard {
public:
    static constexpr int ROWS = 80;

    struct Bubble {
        int column;
        int row;
        int type;
    };

    explicit FileBoard(const Json::Value& bubbles);

    int typeAt(int column, int row) const;
    int typeAtIndex(int index) const;
    const std::vector<Bubble>& bubbles() const { return all; }
    int lowestRow() const;
    std::set<int> colours() const;
    // Bubbles that no chain of touching bubbles joins to row 0.
    std::vector<Bubble> floating() const;
    // Whether a bubble in the row above touches the cell: digging up from below never drops it.
    bool heldFromAbove(int column, int row) const;
    // Entries that name no cell of the board (beyond the last row).
    int entriesPastBoard() const { return pastBoard; }

private:
    std::vector<std::pair<int, int>> touching(int column, int row) const;

    std::map<int, int> typeByIndex;
    std::vector<Bubble> all;
    int pastBoard = 0;
};

#pragma once

#include "tools/levelgen/HexBoard.h"

// Hangs every piece of an outline from row 0: a piece that touches no chain to the top gets a
// support, a thin zigzag column of bubbles rising straight up from its highest cell until it
// meets the rest of the board or the top row. No bubble of a starting board may float.
class SupportBuilder {
public:
    // Marks support cells with the given value; returns how many cells were added.
    static int hangFromTop(HexBoard& board, int supportValue);

private:
    static HexBoard::Cell highestCell(const std::vector<HexBoard::Cell>& cells);
    static HexBoard::Cell cellAbove(const HexBoard& board, HexBoard::Cell cell, int targetHalfX);
    static bool touchesLinked(const HexBoard& board, HexBoard::Cell cell,
                              const std::vector<HexBoard::Cell>& floating);
};

#pragma once

#include <vector>

#include "tools/levelgen/HexBoard.h"

// The board's same-coloured groups: touching bubbles of one colour, ink left out (it has no
// colour to match). Each group is at least one shot, unless it falls with what holds it.
class ColourGroups {
public:
    static std::vector<std::vector<HexBoard::Cell>> of(const HexBoard& board);
};

#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "tools/levelgen/HexBoard.h"

// Puts the puzzle's ink bubbles into the board. An ink bubble explodes when a shot lands
// beside it, darkens the bubbles around it and drops what it held up. Ink never sits in row 0:
// the shooter draws only colours still on the board, so ink that could outlast every colour
// bubble would leave the player nothing to shoot; below row 0 it falls with the last colours.
class InkPlacer {
public:
    static constexpr int INK = 9;

    explicit InkPlacer(reef::Random& random);

    void place(HexBoard& board, int count, const std::vector<int>& starCells);

private:
    reef::Random& random;
};

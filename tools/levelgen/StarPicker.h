#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "tools/levelgen/HexBoard.h"

// Chooses the bubbles that carry the level's stars. A star counts only when its bubble
// explodes in a cluster; a falling star is lost. Stars in row 0 can never fall, so a won level
// always collects them: those are the safe stars. Deep stars sit lower, on bubbles that hang
// from the bubbles above them, so digging up from below reaches them while cutting the board
// above them drops them; the harder the level, the lower they sit.
class StarPicker {
public:
    static constexpr int FIRST_COLOUR = 1;
    static constexpr int LAST_COLOUR = 8;

    explicit StarPicker(reef::Random& random);

    // Cell indexes (column + row * 8) of the stars, ascending.
    std::vector<int> pick(const HexBoard& board, int stars, int deepStars, double depth);

private:
    static bool isColour(int type) { return type >= FIRST_COLOUR && type <= LAST_COLOUR; }
    static bool hangsFromAbove(const HexBoard& board, HexBoard::Cell cell);
    static int sameColourNeighbours(const HexBoard& board, HexBoard::Cell cell);
    bool choose(const HexBoard& board, std::vector<HexBoard::Cell> candidates,
                std::vector<HexBoard::Cell>& chosen);

    reef::Random& random;
};

#pragma once

#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"

// A copy of a board for trying shots on: the same cells, types, stars and grid mode, with
// bubbles of its own resting on their cells, so that a tried shot never touches the board
// being played.
class BoardCopy {
public:
    // guess: when given, a bubble under ink shows no colour, so the copy takes a colour drawn
    // from those on the board for it, as a player who cannot see it guesses.
    explicit BoardCopy(const BubbleGrid& board, reef::Random* guess = nullptr);

    BubbleGrid* getGrid() const { return grid.get(); }

private:
    reef::RefPtr<BubbleGrid> grid;
};

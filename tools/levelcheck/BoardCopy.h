#pragma once

#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"

// A copy of a board for trying shots on: the same cells, types, stars and grid mode, with
// bubbles of its own resting on their cells, so that a tried shot never touches the board
// being played.
class BoardCopy {
public:
    explicit BoardCopy(const BubbleGrid& board);

    BubbleGrid* getGrid() const { return grid.get(); }

private:
    reef::RefPtr<BubbleGrid> grid;
};

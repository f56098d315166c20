#pragma once

#include <memory>

#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"
#include "game/play/BoardPlayDriver.h"

// The busiest classical board we have, played the same way every run: the deepest committed
// level with its creatures walking, over the game's background, a new shot a few frames after
// the last one resolved (while its explosion, falling bubbles and score labels still move),
// aimed across the whole fan. Made in a BenchWorld.
class BusyBoard {
public:
    // The deepest committed classical board, with its creatures on it.
    static constexpr int LEVEL = 392;
    static constexpr int FRAMES_BETWEEN_SHOTS = 6;

    BusyBoard();

    // Fires the next shot when it is due; false once the level is cleared or lost.
    bool beforeFrame();
    int getShots() const { return shots; }

private:
    reef::RefPtr<BubbleGrid> board;
    std::unique_ptr<BoardPlayDriver> driver;
    int quiet = 0;
    int shots = 0;
};

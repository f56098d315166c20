// A level file of any mode, read by name through the search paths as the game reads it.
#include <cstddef>
#include <cstdint>

#include "engine/core/RefPtr.h"
#include "game/board/BubbleGrid.h"
#include "game/levels/Level.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzWorld::start(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (GameModes mode : {MODE_CLASSICAL, MODE_PUZZLE, MODE_ARCADE}) {
        FuzzWorld::writeScratch(Level::levelPath(mode, 1), data, size);
        Level level;
        reef::RefPtr<BubbleGrid> board(level.loadLevel(mode, 1));
        if (mode == MODE_ARCADE) {
            level.loadWithoutBubbles(board.get());
        }
        FuzzWorld::drain();
    }
    return 0;
}

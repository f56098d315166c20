#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "tools/levelgen/Creature.h"
#include "tools/levelgen/LevelParams.h"

// Places the level's creatures in the open water between the board and the dead line.
// Creatures keep their height for the whole level, so they stand clear of where the board
// starts: the classical board starts with its lowest row where row 3 sits, the puzzle and
// arcade boards at their home place.
class CreaturePlanner {
public:
    static constexpr int LOWEST_Y = 260;  // keeps clear of the dead line at 192
    static constexpr int MIN_BAND = 60;   // height each creature needs to itself
    static constexpr int HIGHEST_Y = 560;
    static constexpr int BOARD_CLEARANCE = 100;
    static constexpr int ROW_0_Y = 974;
    static constexpr int ROW_GAP = 54;
    static constexpr int BUBBLE_R = 32;
    static constexpr int CLASSICAL_START_ROW = 3;
    static constexpr int WALK_MIN_X = 120;
    static constexpr int WALK_MAX_X = 520;

    explicit CreaturePlanner(reef::Random& random);

    std::vector<Creature> plan(const LevelParams& params, int lowestRow);

private:
    int sideX();

    reef::Random& random;
};

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "tools/levelgen/HexBoard.h"
#include "tools/levelgen/LevelDesign.h"

// A rough player on the generator's own board model, for spotting levels far out of line
// with their neighbours. It shoots the better of its two queued bubbles into the best open
// cell (any empty cell reachable from below, bounces and aiming error left out), removes
// clusters of three and what falls, and follows the mode's pressure: the puzzle board steps
// down every "down_count" shots, the classical board creeps at "move_speed" while each shot
// takes SECONDS_PER_SHOT. It is not the game; the real bot plays the real game.
class ShotEstimator {
public:
    static constexpr double SECONDS_PER_SHOT = 1.6;
    static constexpr int MAX_SHOTS = 300;

    struct Result {
        bool won = false;
        int shots = 0;
        int stars = 0;  // stars exploded, not dropped
    };

    struct ArcadeResult {
        int level = 1;          // level reached (being played when the run ended)
        bool finished = false;  // all levels cleared
        unsigned score = 0;
        int shots = 0;
    };

    static Result play(const LevelDesign& design, std::uint64_t seed);
    // One arcade run from level 1's board through the levels' targets and row pace, all
    // eight colours dealt, rows growing at the top, until the board reaches the dead line.
    static ArcadeResult playArcade(const LevelDesign& first, const std::vector<LevelParams>& levels,
                                   std::uint64_t seed);

private:
    struct Game;
    static int drawColour(const std::vector<int>& colours, reef::Random& random);
};

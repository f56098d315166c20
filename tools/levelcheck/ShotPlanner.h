#pragma once

#include <vector>

#include "engine/core/Types.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/CreatureMotion.h"
#include "tools/levelcheck/ShotOutcome.h"

class BubbleLayer;

// The bot's aim and swap for one shot.
struct ShotChoice {
    float ratio = 0;
    bool swap = false;
    ShotOutcome outcome;
    double value = 0;
};

// Chooses a shot the way a careful player would: it tries a fan of aims with the current and
// with the next bubble on a copy of the board, weighs what each would do, and takes the best,
// aiming at the middle of the fan of aims that give that result (so that a small error still
// lands there).
class ShotPlanner {
public:
    // Aims tried across the fan, from far left to far right.
    static constexpr int AIM_COUNT = 161;
    static constexpr float AIM_LIMIT = 0.96f;

    explicit ShotPlanner(GameModes mode);

    // muzzle: on screen. `next` is BUBBLE_NONE when there is no next bubble to swap in.
    ShotChoice choose(const BubbleLayer& layer, reef::Vec2 muzzle, BubbleTypes current,
                      BubbleTypes next, const std::vector<CreatureMotion>& creatures) const;

    // How good a shot's outcome is; higher is better.
    double value(const ShotOutcome& outcome) const;

private:
    static float aim(int index);

    GameModes mode;
};

#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Types.h"
#include "game/board/GameEnums.h"
#include "tools/levelcheck/CreatureMotion.h"
#include "tools/levelcheck/PlayerModel.h"
#include "tools/levelcheck/ShotOutcome.h"

class BubbleLayer;
class FlightSimulator;
class LandingJudge;

// The bot's aim and swap for one shot.
struct ShotChoice {
    float ratio = 0;
    bool swap = false;
    ShotOutcome outcome;
    double value = 0;
};

// Chooses a shot the way the player model would: it tries the model's fan of aims with the
// current and with the next bubble on a copy of the board, weighs what each would do, and
// takes the best, aiming at the middle of the run of aims that give that result (so that a
// small error still lands there). The next bubble is taken only when its best shot beats the
// current bubble's by the model's swap margin.
class ShotPlanner {
public:
    // The gun's reach either side of straight up, as the horizontal part of the aim.
    static constexpr float AIM_LIMIT = 0.96f;

    ShotPlanner(GameModes mode, const PlayerModel& model);

    // muzzle: on screen. `next` is BUBBLE_NONE when there is no next bubble to swap in.
    // `guess` draws the colours the player cannot see (see BoardCopy).
    ShotChoice choose(const BubbleLayer& layer, reef::Vec2 muzzle, BubbleTypes current,
                      BubbleTypes next, const std::vector<CreatureMotion>& creatures,
                      reef::Random& guess) const;

    // How good a shot's outcome is; higher is better.
    double value(const ShotOutcome& outcome) const;

    // The aim (horizontal part of the direction) at `degrees` from straight up, within reach.
    static float ratioOf(double degrees);
    static double degreesOf(float ratio);

private:
    float aim(int index) const;
    // The best shot with `type` while `following` waits in the slot.
    ShotChoice bestWith(const FlightSimulator& flights, const LandingJudge& judge, BubbleTypes type,
                        BubbleTypes following) const;

    GameModes mode;
    PlayerModel model;
};

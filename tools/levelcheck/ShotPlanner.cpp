#include "tools/levelcheck/ShotPlanner.h"

#include <vector>

#include "game/board/BubbleGrid.h"
#include "game/play/BubbleLayer.h"
#include "tools/levelcheck/BoardCopy.h"
#include "tools/levelcheck/FlightSimulator.h"
#include "tools/levelcheck/LandingJudge.h"

namespace {
// Weights of a shot's outcome. A star collected is worth a lot; a star dropped costs a few
// bubbles' worth, so that the bot keeps stars when it can but gives one up rather than the
// level. A shot that explodes nothing is worth its same-coloured neighbours and loses for
// resting low.
constexpr double CLEARED = 1.0;
constexpr double FALLEN = 1.5;
constexpr double STAR_WON = 12.0;
constexpr double STAR_LOST = 4.0;
constexpr double BOARD_CLEARED = 1000.0;
constexpr double QUIET = -2.0;
constexpr double SAME_NEIGHBOUR = 0.8;
constexpr double INK = 3.0;
constexpr double LOW_ROW = 0.15;
// A quiet shot that makes a pair of the colour the shooter deals next sets up that shot.
constexpr double FOLLOW_UP = 2.5;
// A trap hit steps the board down: worth more than most clusters.
constexpr double TRAP_HIT = 10.0;
// Among equal results the widest fan of aims wins: it forgives the most.
constexpr double WIDTH = 0.002;

// One run of neighbouring aims with the same result.
struct AimRun {
    int first = 0;
    int last = 0;
    double value = 0;
    ShotOutcome outcome;
};

bool sameLanding(const Flight& a, const Flight& b) {
    return a.landed == b.landed && a.column == b.column && a.row == b.row && a.cut == b.cut &&
           a.trapHits == b.trapHits;
}
}  // namespace

ShotPlanner::ShotPlanner(GameModes gameMode) : mode(gameMode) {}

float ShotPlanner::aim(int index) {
    return -AIM_LIMIT +
           2.0f * AIM_LIMIT * static_cast<float>(index) / static_cast<float>(AIM_COUNT - 1);
}

double ShotPlanner::value(const ShotOutcome& outcome) const {
    if (outcome.left == 0 && mode != MODE_ARCADE) {
        return BOARD_CLEARED + STAR_WON * outcome.starsWon;
    }
    const double v = STAR_WON * outcome.starsWon - STAR_LOST * outcome.starsLost +
                     FALLEN * outcome.fallen - INK * outcome.inkTouched;
    if (outcome.cleared > 0) {
        return v + CLEARED * outcome.cleared;
    }
    return v + QUIET + SAME_NEIGHBOUR * outcome.sameNeighbours - LOW_ROW * outcome.row;
}

ShotChoice ShotPlanner::choose(const BubbleLayer& layer, reef::Vec2 muzzle, BubbleTypes current,
                               BubbleTypes next,
                               const std::vector<CreatureMotion>& creatures) const {
    ShotChoice best;
    if (layer.getGrid() == nullptr) {
        return best;
    }
    const BoardCopy copy(*layer.getGrid());
    const float offset = layer.getBoardOffset();
    const float bottom = mode == MODE_CLASSICAL ? offset : 0.0f;
    const FlightSimulator flights(copy.getGrid(), reef::Vec2(muzzle.x, muzzle.y + offset), offset,
                                  bottom, creatures);
    const LandingJudge judge(copy.getGrid(), mode != MODE_PUZZLE, mode == MODE_PUZZLE);
    bool found = false;
    const BubbleTypes tried[] = {current, next};
    for (int k = 0; k < 2; ++k) {
        const BubbleTypes type = tried[k];
        const bool swap = k == 1;
        // The bubble the shooter holds after this shot.
        const BubbleTypes following = tried[1 - k];
        if (type == BUBBLE_NONE || (swap && type == current)) {
            continue;
        }
        std::vector<AimRun> runs;
        Flight previous;
        for (int i = 0; i < AIM_COUNT; ++i) {
            Flight flight = flights.fly(type, aim(i));
            if (i > 0 && sameLanding(flight, previous)) {
                runs.back().last = i;
            } else {
                const ShotOutcome outcome = judge.judge(type, flight);
                double v = flight.landed || !flight.cut.empty() ? value(outcome) : -BOARD_CLEARED;
                if (outcome.cleared == 0 && outcome.sameNeighbours > 0 && following == type) {
                    v += FOLLOW_UP;
                }
                v -= TRAP_HIT * flight.trapHits;
                runs.push_back(AimRun{i, i, v, outcome});
            }
            previous = std::move(flight);
        }
        for (AimRun& run : runs) {
            run.value += WIDTH * (run.last - run.first);
            // A swap costs nothing, but the current bubble wins a tie.
            if (!found || run.value > best.value) {
                found = true;
                best.ratio = aim((run.first + run.last) / 2);
                best.swap = swap;
                best.outcome = run.outcome;
                best.value = run.value;
            }
        }
    }
    return best;
}

#include "tools/levelcheck/ShotPlanner.h"

#include <algorithm>
#include <cmath>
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
constexpr double DEGREES_PER_RADIAN = 57.29577951308232;
// How far from an aim, in standard deviations of the release, the aims around it still count.
constexpr double SPREAD_REACH = 2.5;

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

ShotPlanner::ShotPlanner(GameModes gameMode, const PlayerModel& player)
    : mode(gameMode), model(player) {}

double ShotPlanner::degreesOf(float ratio) {
    return std::asin(std::clamp(ratio, -1.0f, 1.0f)) * DEGREES_PER_RADIAN;
}

float ShotPlanner::ratioOf(double degrees) {
    const double reach = degreesOf(AIM_LIMIT);
    return static_cast<float>(std::sin(std::clamp(degrees, -reach, reach) / DEGREES_PER_RADIAN));
}

float ShotPlanner::aim(int index) const {
    const double reach = degreesOf(AIM_LIMIT);
    const int last = std::max(1, model.aimCount - 1);
    return ratioOf(-reach + 2.0 * reach * index / last);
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

ShotChoice ShotPlanner::bestWith(const FlightSimulator& flights, const LandingJudge& judge,
                                 BubbleTypes type, BubbleTypes following) const {
    std::vector<AimRun> runs;
    Flight previous;
    for (int i = 0; i < model.aimCount; ++i) {
        Flight flight = flights.fly(type, aim(i));
        if (i > 0 && sameLanding(flight, previous)) {
            runs.back().last = i;
        } else {
            const ShotOutcome outcome = judge.judge(type, flight);
            double v = flight.landed || !flight.cut.empty() ? value(outcome) : -BOARD_CLEARED;
            if (model.plansFollowUp && outcome.cleared == 0 && outcome.sameNeighbours > 0 &&
                following == type) {
                v += FOLLOW_UP;
            }
            v -= TRAP_HIT * flight.trapHits;
            runs.push_back(AimRun{i, i, v, outcome});
        }
        previous = std::move(flight);
    }
    // Every aim is weighed by where the player's own hand may send it: the values of the aims
    // around it, weighted by the normal spread of the release. A narrow gap that pays well
    // but is missed as often as not loses to a wide, sure shot.
    std::vector<double> values(static_cast<size_t>(model.aimCount), 0.0);
    for (size_t r = 0; r < runs.size(); ++r) {
        for (int i = runs[r].first; i <= runs[r].last; ++i) {
            values[static_cast<size_t>(i)] = runs[r].value;
        }
    }
    const double spacing = 2.0 * degreesOf(AIM_LIMIT) / std::max(1, model.aimCount - 1);
    const int reach = static_cast<int>(std::ceil(SPREAD_REACH * model.aimErrorDegrees / spacing));
    ShotChoice best;
    bool found = false;
    for (size_t r = 0; r < runs.size(); ++r) {
        // Within a run the middle is aimed at, as the steadiest point of that result.
        const int middle = (runs[r].first + runs[r].last) / 2;
        double sum = 0;
        double weights = 0;
        for (int j = std::max(0, middle - reach); j <= std::min(model.aimCount - 1, middle + reach);
             ++j) {
            const double off = (j - middle) * spacing / std::max(model.aimErrorDegrees, 1e-6);
            const double w = std::exp(-0.5 * off * off);
            sum += w * values[static_cast<size_t>(j)];
            weights += w;
        }
        const double expected = sum / weights + WIDTH * (runs[r].last - runs[r].first);
        if (!found || expected > best.value) {
            found = true;
            best.ratio = aim(middle);
            best.outcome = runs[r].outcome;
            best.value = expected;
        }
    }
    return best;
}

ShotChoice ShotPlanner::choose(const BubbleLayer& layer, reef::Vec2 muzzle, BubbleTypes current,
                               BubbleTypes next, const std::vector<CreatureMotion>& creatures,
                               reef::Random& guess) const {
    if (layer.getGrid() == nullptr) {
        return ShotChoice();
    }
    const BoardCopy copy(*layer.getGrid(), model.seesUnderInk ? nullptr : &guess);
    const float offset = layer.getBoardOffset();
    const float bottom = mode == MODE_CLASSICAL ? offset : 0.0f;
    const FlightSimulator flights(copy.getGrid(), reef::Vec2(muzzle.x, muzzle.y + offset), offset,
                                  bottom, creatures);
    const LandingJudge judge(copy.getGrid(), mode != MODE_PUZZLE, mode == MODE_PUZZLE);
    const ShotChoice kept = bestWith(flights, judge, current, next);
    if (next == BUBBLE_NONE || next == current) {
        return kept;
    }
    ShotChoice swapped = bestWith(flights, judge, next, current);
    if (swapped.value > kept.value + model.swapMargin) {
        swapped.swap = true;
        return swapped;
    }
    return kept;
}

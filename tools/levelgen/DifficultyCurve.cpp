#include "tools/levelgen/DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace {
// Season step and rise of d per mode (see difficulty()).
constexpr double CLASSICAL_SEASON_STEP = 0.15;
constexpr double CLASSICAL_SEASON_RISE = 0.30;
constexpr double PUZZLE_SEASON_STEP = 0.2;
constexpr double PUZZLE_SEASON_RISE = 0.30;
constexpr double PEAK = 0.02;
constexpr double REST = -0.02;
// Colours per unit of d: each mode reaches eight colours on its hardest levels.
constexpr double CLASSICAL_COLOUR_SLOPE = 6.6;
constexpr double PUZZLE_COLOUR_SLOPE = 5.9;
constexpr int FIRST_COLOURS = 3;
constexpr int MAX_COLOURS = 8;
constexpr double SPEED_FIRST = 3.0;
constexpr double SPEED_SLOPE = 19.0;
constexpr double SPEED_STEP = 0.05;
constexpr int CLASSICAL_FIRST_ROW = 5;
constexpr double CLASSICAL_ROW_SLOPE = 14.0;
constexpr int PUZZLE_FIRST_ROW = 4;
constexpr double PUZZLE_ROW_SLOPE = 4.5;
constexpr int STARS = 3;
// Deep stars: two of three after the first few levels, all three from season 3. They sit
// from this share of the board's depth down, a little higher on the later, deeper boards,
// where more of the board hangs below them and a careless cut above drops them.
constexpr int FIRST_DEEP_STARS = 2;
constexpr double STAR_DEPTH_FIRST = 0.6;
constexpr double STAR_DEPTH_SLOPE = -0.1;
constexpr int TUTORIAL_LEVELS = 3;
constexpr int FIRST_DOWN_COUNT = 8;
constexpr double CLASSICAL_DOWN_SLOPE = 2.5;
constexpr double PUZZLE_DOWN_SLOPE = 4.5;
constexpr double FRAGMENTATION_FIRST = 0.05;
constexpr double FRAGMENTATION_SLOPE = 0.9;
constexpr double SINGLES_UNTIL = 0.35;
// From here the patterns and shapes that single out a level as far harder stay away.
constexpr double LATE_FROM = 0.6;
constexpr int INK_FROM = 16;
constexpr double INK_SLOPE = 4.0;
// The hardest puzzle levels carry one ink bubble more, unless an egg is their trap already: a
// person cannot read the bubbles ink blackens, while a careful player remembers them.
constexpr double LAST_INK_FROM = 0.85;
constexpr int ARCADE_STAGE_LEVELS = 6;
constexpr double ARCADE_LAST_DIFFICULTY = 0.9;
constexpr int ARCADE_FIRST_COLOURS = 5;
constexpr int ARCADE_FIRST_ROW = 4;
constexpr double ARCADE_FRAGMENTATION_FIRST = 0.3;
constexpr double ARCADE_FRAGMENTATION_SLOPE = 0.5;
constexpr int ARCADE_DOWN_STEP_LEVELS = 7;
constexpr unsigned ARCADE_FIRST_TARGET = 2000;
constexpr unsigned ARCADE_TARGET_GROWTH = 235;

int seasonIndex(int level) {
    return (level - 1) / DifficultyCurve::SEASON_LEVELS;
}
int levelInSeason(int level) {
    return (level - 1) % DifficultyCurve::SEASON_LEVELS;
}
}  // namespace

double DifficultyCurve::difficulty(LevelMode mode, int level) {
    const int k = levelInSeason(level);
    const bool classical = mode == LevelMode::CLASSICAL;
    const double step = classical ? CLASSICAL_SEASON_STEP : PUZZLE_SEASON_STEP;
    const double rise = classical ? CLASSICAL_SEASON_RISE : PUZZLE_SEASON_RISE;
    double d = step * seasonIndex(level) + rise * k / (SEASON_LEVELS - 1);
    if (k % 10 == 9) {
        d += PEAK;
    } else if (k % 10 == 0 && k > 0) {
        d += REST;
    }
    return std::clamp(d, 0.0, 1.0);
}

unsigned DifficultyCurve::arcadeTarget(int level) {
    const unsigned k = static_cast<unsigned>(std::max(1, level));
    // The increments 2000, 2300, 2600, ... summed up to level k.
    return ARCADE_FIRST_TARGET * k + ARCADE_TARGET_GROWTH * k * (k - 1) / 2;
}

int DifficultyCurve::levelCount(LevelMode mode) {
    return mode == LevelMode::ARCADE ? ARCADE_LEVELS : SEASONS * SEASON_LEVELS;
}

LevelParams DifficultyCurve::params(LevelMode mode, int level) {
    switch (mode) {
        case LevelMode::CLASSICAL:
            return classical(level);
        case LevelMode::PUZZLE:
            return puzzle(level);
        case LevelMode::ARCADE:
            return arcade(level);
    }
    return classical(level);
}

LevelParams DifficultyCurve::seasonCommon(LevelMode mode, int level) {
    LevelParams p;
    p.mode = mode;
    p.level = level;
    p.difficulty = difficulty(mode, level);
    const double d = p.difficulty;
    const double progress = static_cast<double>(level - 1) / (SEASONS * SEASON_LEVELS - 1);
    const double colourSlope =
        mode == LevelMode::CLASSICAL ? CLASSICAL_COLOUR_SLOPE : PUZZLE_COLOUR_SLOPE;
    p.colours =
        std::clamp(FIRST_COLOURS + static_cast<int>(d * colourSlope), FIRST_COLOURS, MAX_COLOURS);
    p.fragmentation = FRAGMENTATION_FIRST + FRAGMENTATION_SLOPE * d;
    p.stars = STARS;
    p.deepStars =
        level <= TUTORIAL_LEVELS ? 0 : std::min(STARS, FIRST_DEEP_STARS + seasonIndex(level) / 2);
    p.starDepth = STAR_DEPTH_FIRST + STAR_DEPTH_SLOPE * progress;
    p.fastestSpeed = 1 + seasonIndex(level);
    p.exoticWalkers = seasonIndex(level) >= 1;
    p.shapes = shapesFor(level, d);
    p.patterns = patternsFor(d);
    // Six colours and more in a checker or a scatter leave only single bubbles, far harder
    // than the levels around them: the harder levels are painted in groups.
    if (d >= SINGLES_UNTIL) {
        std::erase(p.patterns, ColourPattern::CHECKER);
        std::erase(p.patterns, ColourPattern::SCATTER);
    }
    return p;
}

void DifficultyCurve::addCreatures(LevelParams& p, const CreatureSchedule& schedule) {
    const int level = p.level;
    // Early sleepers come on two levels in three, early walkers likewise, so creatures arrive
    // as a change of pace rather than all at once.
    const bool twoInThree = level % 3 != 0;
    if (level >= schedule.sleepersFrom && level < schedule.walkersFrom && twoInThree) {
        p.sleepers = 1;
    } else if (schedule.lateSleeperEvery > 0 && level >= schedule.lateSleepersFrom &&
               level % schedule.lateSleeperEvery == 0) {
        p.sleepers = 1;
    }
    if (level >= schedule.walkersFrom && (level >= schedule.everyWalkerFrom || level % 3 != 1)) {
        p.walkers = 1 + (p.difficulty > schedule.secondWalkerAt ? 1 : 0);
    }
    if (level >= schedule.eggsFrom && level % schedule.eggEvery == schedule.eggPhase) {
        p.eggs = 1;
    }
}

LevelParams DifficultyCurve::classical(int level) {
    LevelParams p = seasonCommon(LevelMode::CLASSICAL, level);
    const double d = p.difficulty;
    p.lowestRow = CLASSICAL_FIRST_ROW + static_cast<int>(std::lround(d * CLASSICAL_ROW_SLOPE));
    p.moveSpeed = std::round((SPEED_FIRST + SPEED_SLOPE * d) / SPEED_STEP) * SPEED_STEP;
    p.downCount = FIRST_DOWN_COUNT - static_cast<int>(d * CLASSICAL_DOWN_SLOPE);
    // A classical egg only breaks after three hits: an obstacle, not a trap.
    addCreatures(p, {.sleepersFrom = 26,
                     .walkersFrom = 51,
                     .everyWalkerFrom = 101,
                     .secondWalkerAt = 0.6,
                     .eggsFrom = 101,
                     .eggEvery = 5,
                     .eggPhase = 2,
                     .lateSleepersFrom = 151,
                     .lateSleeperEvery = 4});
    // Two fast walkers already cross most of the aims a scrolling board leaves; a sleeper
    // standing beside them closes the rest, beyond even a careful player.
    if (p.walkers >= 2) {
        p.sleepers = 0;
    }
    p.skills = classicalSkills(level);
    // Diagonal stripes on a deep, fast board leave pairs at best: far harder than the levels
    // around them.
    if (d >= LATE_FROM) {
        std::erase(p.patterns, ColourPattern::DIAGONAL);
    }
    return p;
}

LevelParams DifficultyCurve::puzzle(int level) {
    LevelParams p = seasonCommon(LevelMode::PUZZLE, level);
    const double d = p.difficulty;
    p.lowestRow = PUZZLE_FIRST_ROW + static_cast<int>(std::lround(d * PUZZLE_ROW_SLOPE));
    p.downCount = FIRST_DOWN_COUNT - static_cast<int>(d * PUZZLE_DOWN_SLOPE);
    p.inkBubbles = level >= INK_FROM ? 1 + static_cast<int>(d * INK_SLOPE) : 0;
    // An egg steps the puzzle board down at every hit: a trap that the player must aim around.
    addCreatures(p, {.sleepersFrom = 21,
                     .walkersFrom = 41,
                     .everyWalkerFrom = 101,
                     .secondWalkerAt = 0.89,
                     .eggsFrom = 121,
                     .eggEvery = 4,
                     .eggPhase = 3,
                     .lateSleepersFrom = 0,
                     .lateSleeperEvery = 0});
    // The egg is the level's trap: with two walkers beside it the aim around it closes up.
    if (p.eggs > 0) {
        p.walkers = std::min(p.walkers, 1);
    } else if (d >= LAST_INK_FROM) {
        ++p.inkBubbles;
    }
    // A tower hangs its whole board from a narrow top, a lattice of holes most of its bubbles
    // from thin threads, and rows of one colour or mirrored halves across a board that steps
    // down every five shots leave no time to dig: on the harder levels each of them beats even
    // a careful player.
    if (d >= LATE_FROM) {
        std::erase(p.shapes, ShapeKind::TOWER);
        std::erase(p.shapes, ShapeKind::LATTICE);
        std::erase(p.patterns, ColourPattern::ROWS);
        std::erase(p.patterns, ColourPattern::MIRRORED);
    }
    return p;
}

LevelParams DifficultyCurve::arcade(int level) {
    LevelParams p;
    p.mode = LevelMode::ARCADE;
    p.level = level;
    const int step = (level - 1) / ARCADE_STAGE_LEVELS;
    p.difficulty = ARCADE_LAST_DIFFICULTY * (level - 1) / (ARCADE_LEVELS - 1);
    p.colours = std::min(MAX_COLOURS, ARCADE_FIRST_COLOURS + step);
    p.lowestRow = ARCADE_FIRST_ROW + step;
    p.fragmentation = ARCADE_FRAGMENTATION_FIRST + ARCADE_FRAGMENTATION_SLOPE * p.difficulty;
    p.downCount = FIRST_DOWN_COUNT - (level - 1) / ARCADE_DOWN_STEP_LEVELS;
    p.levelScore = arcadeTarget(level);
    p.sleepers = (level == 2 || level == 3) ? 1 : 0;
    p.walkers = level >= 4 ? 1 + (level >= 12 ? 1 : 0) : 0;
    p.eggs = (level >= 8 && level % 3 == 2) ? 1 : 0;
    p.fastestSpeed = 1 + step;
    p.exoticWalkers = level >= 6;
    p.skills = arcadeSkills(level);
    p.shapes = shapesFor(level + TUTORIAL_LEVELS, p.difficulty);
    p.patterns = patternsFor(p.difficulty);
    return p;
}

std::vector<ShapeKind> DifficultyCurve::shapesFor(int level, double difficulty) {
    using enum ShapeKind;
    if (level == 1) {
        return {BLOCK};
    }
    if (level <= TUTORIAL_LEVELS) {
        return {BLOCK, PYRAMID, TOWER};
    }
    std::vector<ShapeKind> shapes = {PYRAMID, TOWER, DIAMOND, CURTAINS, BANDS};
    if (difficulty < 0.15) {
        shapes.push_back(BLOCK);
    }
    if (difficulty >= 0.06) {
        shapes.insert(shapes.end(), {LETTER, RING, LATTICE, WAVE});
    }
    if (difficulty >= 0.15) {
        shapes.insert(shapes.end(), {ISLANDS, MIRRORED, POCKETS});
    }
    if (difficulty >= 0.25) {
        shapes.insert(shapes.end(), {BRIDGE, CROSS});
    }
    return shapes;
}

std::vector<ColourPattern> DifficultyCurve::patternsFor(double difficulty) {
    using enum ColourPattern;
    std::vector<ColourPattern> patterns = {ROWS, COLUMNS, PATCHES, MIRRORED};
    if (difficulty >= 0.1) {
        patterns.insert(patterns.end(), {CHECKER, DIAGONAL, RINGS});
    }
    if (difficulty >= 0.3) {
        patterns.push_back(SCATTER);
    }
    return patterns;
}

std::vector<SkillRange> DifficultyCurve::classicalSkills(int level) {
    const int s = seasonIndex(level);
    std::vector<SkillRange> skills;
    if (level >= 11) {
        skills.push_back({SkillRange::DOUBLE_SCORE, 20});
    }
    if (level >= 21) {
        skills.push_back({SkillRange::THUNDER, 20});
    }
    if (level >= 31) {
        skills.push_back({SkillRange::BOMB, 15 + 5 * s});
    }
    if (level >= 41) {
        skills.push_back({SkillRange::PUSH_UP, 15 + 5 * s});
    }
    if (level >= 61) {
        skills.push_back({SkillRange::LASER, 15});
    }
    if (level >= 81) {
        skills.push_back({SkillRange::COLOR, 12 + 4 * s});
    }
    if (level >= 101) {
        skills.push_back({SkillRange::PULL_DOWN, 10 * s + levelInSeason(level) / 10});
    }
    return skills;
}

std::vector<SkillRange> DifficultyCurve::arcadeSkills(int level) {
    // The arcade board has no use for the colour bubble, so it never deals one.
    std::vector<SkillRange> skills = {{SkillRange::DOUBLE_SCORE, 20}};
    if (level >= 3) {
        skills.push_back({SkillRange::THUNDER, 20});
    }
    if (level >= 5) {
        skills.push_back({SkillRange::BOMB, 20});
    }
    if (level >= 7) {
        skills.push_back({SkillRange::PUSH_UP, 15});
    }
    if (level >= 9) {
        skills.push_back({SkillRange::LASER, 15});
    }
    if (level >= 12) {
        skills.push_back({SkillRange::PULL_DOWN, 10 + 2 * (level - 12)});
    }
    return skills;
}

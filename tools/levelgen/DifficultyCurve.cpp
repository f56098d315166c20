#include "tools/levelgen/DifficultyCurve.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double SEASON_STEP = 0.22;
constexpr double SEASON_RISE = 0.30;
constexpr double PEAK = 0.03;
constexpr double REST = -0.02;
constexpr double COLOUR_SLOPE = 5.4;
constexpr int FIRST_COLOURS = 3;
constexpr int MAX_COLOURS = 8;
constexpr double SPEED_FIRST = 3.0;
constexpr double SPEED_SLOPE = 5.0;
constexpr double SPEED_STEP = 0.05;
constexpr int CLASSICAL_FIRST_ROW = 5;
constexpr double CLASSICAL_ROW_SLOPE = 14.0;
constexpr int PUZZLE_FIRST_ROW = 4;
constexpr double PUZZLE_ROW_SLOPE = 5.0;
constexpr int STARS = 3;
constexpr double DEEP_STAR_SLOPE = 3.2;
constexpr int TUTORIAL_LEVELS = 3;

int seasonIndex(int level) { return (level - 1) / DifficultyCurve::SEASON_LEVELS; }
int levelInSeason(int level) { return (level - 1) % DifficultyCurve::SEASON_LEVELS; }
}  // namespace

double DifficultyCurve::seasonDifficulty(int level) {
    const int k = levelInSeason(level);
    double d = SEASON_STEP * seasonIndex(level) + SEASON_RISE * k / (SEASON_LEVELS - 1);
    if (k % 10 == 9) {
        d += PEAK;
    } else if (k % 10 == 0 && k > 0) {
        d += REST;
    }
    return std::clamp(d, 0.0, 1.0);
}

unsigned DifficultyCurve::arcadeTarget(int level) {
    const unsigned k = static_cast<unsigned>(std::max(1, level));
    return 1500 * k + 200 * k * (k - 1);
}

int DifficultyCurve::levelCount(LevelMode mode) {
    return mode == LevelMode::ARCADE ? ARCADE_LEVELS : SEASONS * SEASON_LEVELS;
}

LevelParams DifficultyCurve::params(LevelMode mode, int level) {
    switch (mode) {
        case LevelMode::CLASSICAL: return classical(level);
        case LevelMode::PUZZLE: return puzzle(level);
        case LevelMode::ARCADE: return arcade(level);
    }
    return classical(level);
}

LevelParams DifficultyCurve::seasonCommon(LevelMode mode, int level) {
    LevelParams p;
    p.mode = mode;
    p.level = level;
    p.difficulty = seasonDifficulty(level);
    const double d = p.difficulty;
    p.colours = std::clamp(FIRST_COLOURS + static_cast<int>(d * COLOUR_SLOPE), FIRST_COLOURS,
                           MAX_COLOURS);
    p.fragmentation = 0.05 + 0.9 * d;
    p.stars = STARS;
    p.deepStars = std::min(STARS, static_cast<int>(d * DEEP_STAR_SLOPE));
    p.fastestSpeed = 1 + seasonIndex(level);
    p.exoticWalkers = seasonIndex(level) >= 1;
    p.shapes = shapesFor(level, d);
    p.patterns = patternsFor(d);
    return p;
}

LevelParams DifficultyCurve::classical(int level) {
    LevelParams p = seasonCommon(LevelMode::CLASSICAL, level);
    const double d = p.difficulty;
    p.lowestRow = CLASSICAL_FIRST_ROW + static_cast<int>(std::lround(d * CLASSICAL_ROW_SLOPE));
    p.moveSpeed = std::round((SPEED_FIRST + SPEED_SLOPE * d) / SPEED_STEP) * SPEED_STEP;
    p.downCount = 8 - static_cast<int>(d * 2.5);
    if (level >= 26 && level < 51 && level % 3 != 0) {
        p.sleepers = 1;
    } else if (level >= 151 && level % 4 == 0) {
        p.sleepers = 1;
    }
    if (level >= 51 && (level >= 101 || level % 3 != 1)) {
        p.walkers = 1 + (d > 0.6 ? 1 : 0);
    }
    if (level >= 101 && level % 5 == 2) {
        p.eggs = 1;
    }
    p.skills = classicalSkills(level);
    return p;
}

LevelParams DifficultyCurve::puzzle(int level) {
    LevelParams p = seasonCommon(LevelMode::PUZZLE, level);
    const double d = p.difficulty;
    p.lowestRow = PUZZLE_FIRST_ROW + static_cast<int>(std::lround(d * PUZZLE_ROW_SLOPE));
    p.downCount = 8 - static_cast<int>(d * 3.6);
    p.inkBubbles = level >= 16 ? 1 + static_cast<int>(d * 3.5) : 0;
    if (level >= 21 && level < 41 && level % 2 == 0) {
        p.sleepers = 1;
    }
    if (level >= 41 && (level >= 101 || level % 3 != 1)) {
        p.walkers = 1 + (d > 0.7 ? 1 : 0);
    }
    // An egg steps the puzzle board down at every hit: a trap that the player must aim around.
    if (level >= 121 && level % 4 == 3) {
        p.eggs = 1;
    }
    return p;
}

LevelParams DifficultyCurve::arcade(int level) {
    LevelParams p;
    p.mode = LevelMode::ARCADE;
    p.level = level;
    const int step = (level - 1) / 6;
    p.difficulty = 0.9 * (level - 1) / (ARCADE_LEVELS - 1);
    p.colours = std::min(MAX_COLOURS, 5 + step);
    p.lowestRow = 4 + step;
    p.fragmentation = 0.3 + 0.5 * p.difficulty;
    p.downCount = 8 - (level - 1) / 5;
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

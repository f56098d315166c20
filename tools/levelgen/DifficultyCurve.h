#pragma once

#include <vector>

#include "tools/levelgen/LevelParams.h"

// The difficulty curve of the three modes, the one place where the game's pace is decided.
// It is tuned on the level bot's casual player (tools/levelcheck/README.md).
//
// Classical and puzzle each have a difficulty value d per level: each season adds a step
// (classical 0.15, puzzle 0.2) and rises by 0.30 over its 100 levels, so a season opens a
// little easier than the previous one ended and ends harder than it began. Every tenth level
// is a small peak (+0.02) and the level after it a small rest (-0.02).
//
// From d follow: the colours (3 to 8), the depth (classical rows 5-16, puzzle 4-8 since the
// puzzle board starts at its home place), the fragmentation of the colour groups (no checker
// or scatter from d 0.35; from 0.6 no classical diagonal stripes, no puzzle tower, lattice,
// rows or mirrored halves), the classical scroll (3 to 17.6 px/s), the puzzle shots per
// board step (8 down to 4), the puzzle ink bubbles (from level 16, 1 to 4, and a fifth from
// d 0.85 where no egg is the level's trap) and the creatures:
// sleeping tortoises from level 26 (classical) or 21 (puzzle), walkers from level 51 or 41,
// faster ones and the other kinds in later seasons, a second walker from d 0.6 (classical) or
// 0.89 (puzzle), eggs (harmless in classical, a board step per hit in puzzle) from season 2.
// The stars follow the level's place in the mode instead: two of three sit deep from level 4,
// all three from season 3, from a little above the middle of the board down.
// Classical skills are introduced one by one over season 1 (double score 11, thunder 21, bomb
// 31, push-up 41, laser 61, colour 81); the hindering pull-down joins in season 2 and grows.
//
// Arcade is one run of 20 levels: the target is a running score growing by 2000 + 235 (k - 1)
// points for level k, rows arrive every 8 shots at first and every 6 at the end, the board
// holds 5 to 8 colours, and creatures join from level 4.
class DifficultyCurve {
public:
    static constexpr int SEASONS = 4;
    static constexpr int SEASON_LEVELS = 100;
    static constexpr int ARCADE_LEVELS = 20;

    static LevelParams classical(int level);
    static LevelParams puzzle(int level);
    static LevelParams arcade(int level);

    static int levelCount(LevelMode mode);
    static LevelParams params(LevelMode mode, int level);

    // The d of classical and puzzle level numbers 1 to 400.
    static double difficulty(LevelMode mode, int level);
    static unsigned arcadeTarget(int level);

private:
    // When creatures join a mode's levels.
    struct CreatureSchedule {
        int sleepersFrom;       // a sleeping tortoise on two levels in three until walkers come
        int walkersFrom;        // walkers from here, on two levels in three at first
        int everyWalkerFrom;    // and on every level from here
        double secondWalkerAt;  // difficulty from which two creatures walk
        int eggsFrom;           // an egg on every eggEvery-th level from here
        int eggEvery;
        int eggPhase;
        int lateSleepersFrom;  // a sleeper beside the walkers on every lateSleeperEvery-th level
        int lateSleeperEvery;  // 0: never
    };

    static void addCreatures(LevelParams& p, const CreatureSchedule& schedule);
    static LevelParams seasonCommon(LevelMode mode, int level);
    static std::vector<ShapeKind> shapesFor(int level, double difficulty);
    static std::vector<ColourPattern> patternsFor(double difficulty);
    static std::vector<SkillRange> classicalSkills(int level);
    static std::vector<SkillRange> arcadeSkills(int level);
};

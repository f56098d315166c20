#pragma once

#include <vector>

#include "tools/levelgen/ColourPattern.h"
#include "tools/levelgen/LevelMode.h"
#include "tools/levelgen/ShapeKind.h"
#include "tools/levelgen/SkillRange.h"

// Everything the difficulty curve decides about one level before its board is drawn.
struct LevelParams {
    LevelMode mode = LevelMode::CLASSICAL;
    int level = 1;
    double difficulty = 0;       // 0 for the first level of a mode, close to 1 for the last
    int colours = 3;             // distinct colours on the board
    int lowestRow = 5;           // row index the board reaches down to
    double fragmentation = 0;    // 0: big same-coloured groups, 1: broken up
    double moveSpeed = 0;        // classical scroll, design pixels per second
    int downCount = 7;           // shots between two board steps
    unsigned levelScore = 0;     // arcade: running score that wins the level
    int stars = 0;               // star props on the board
    int deepStars = 0;           // how many of them sit low, where a careless cut drops them
    double starDepth = 0.5;      // share of the board's depth below which deep stars sit
    int inkBubbles = 0;          // puzzle
    int walkers = 0;             // creatures walking between the walls
    int sleepers = 0;            // creatures standing still
    int eggs = 0;                // tortoise eggs
    int fastestSpeed = 1;        // highest speed class of a walker
    bool exoticWalkers = false;  // the four other walking kinds besides the tortoise
    std::vector<SkillRange> skills;
    std::vector<ShapeKind> shapes;        // outlines this level may take
    std::vector<ColourPattern> patterns;  // colourings it may take
};

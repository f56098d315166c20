#pragma once

#include <vector>

#include "tools/levelgen/Creature.h"
#include "tools/levelgen/HexBoard.h"
#include "tools/levelgen/LevelParams.h"

// One finished level, ready to be written as a level file.
struct LevelDesign {
    LevelParams params;
    HexBoard board{1};
    std::vector<int> stars;  // cell indexes, column + row * 8
    std::vector<Creature> creatures;
    ShapeKind shape = ShapeKind::BLOCK;
    ColourPattern pattern = ColourPattern::ROWS;
};

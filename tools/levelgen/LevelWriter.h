#pragma once

#include <json/value.h>

#include <string>

#include "tools/levelgen/LevelDesign.h"

// Writes a level as the JSON text of a level file. Each mode gets only the keys its game
// reads: classical "move_speed", "down_count", "props", "animals", "bubbles", "stars";
// puzzle "down_count", "animals", "bubbles", "stars" (the puzzle shooter deals no skills);
// arcade "down_count", "level_score", "props", "animals", "bubbles" (arcade has no stars).
class LevelWriter {
public:
    static Json::Value toJson(const LevelDesign& design);
    // One compact line, members in name order, a line feed at the end, like every JSON text
    // the game writes; `levelgen --show` draws a board for reading.
    static std::string toText(const LevelDesign& design);

private:
    static Json::Value animals(const LevelDesign& design);
    static Json::Value props(const LevelDesign& design);
    static Json::Value intArray(const std::vector<int>& values);
};

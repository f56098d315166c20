#pragma once

#include <string>

#include "tools/levelgen/LevelDesign.h"

// A level drawn as text for reviewing: one line per row, short rows indented by half a
// bubble, colours as the letters of their frames (a to h), star bubbles in capitals, ink as
// '#', then the creatures and settings.
class BoardPicture {
public:
    static std::string draw(const LevelDesign& design);
};

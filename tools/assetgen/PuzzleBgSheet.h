#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// "puzzle_bg": "play_bg.png", the water behind the board of every game scene.
class PuzzleBgSheet {
public:
    static SpriteSheet build();
};

}  // namespace assetgen

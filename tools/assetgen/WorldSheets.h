#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// "worlds" (puzzle) and "worlds_classical": the four season pictures, the lock over a closed
// season, the closing "coming soon" page and the "collect stars" ribbons.
class WorldSheets {
public:
    static constexpr double PICTURE_W = 460.0;
    static constexpr double PICTURE_H = 540.0;
    static constexpr double RIBBON_W = 460.0;
    static constexpr double RIBBON_H = 80.0;
    static constexpr int SEASONS = 4;

    static SpriteSheet build(bool puzzle);
    // Stars needed to open each season, the same for both modes.
    static int unlockStars(int season);
};

}  // namespace assetgen

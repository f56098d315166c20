#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// "level_common": the level-select panel, the level blocks and locks, the stars of a level,
// the page dots, the star beside the totals and the back item.
class LevelCommonSheet {
public:
    static constexpr double BLOCK = 100.0;  // the grid pitch is 110
    static constexpr double DOT = 24.0;
    static constexpr double STAR = 48.0;

    static SpriteSheet build();
    // The star row of a level block: `lit` of the three stars shine.
    static void drawLevelStars(cairo_t* cr, double w, double h, int lit);
};

}  // namespace assetgen

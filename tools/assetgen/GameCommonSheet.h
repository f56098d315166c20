#pragma once

#include "tools/assetgen/SpriteSheet.h"

namespace assetgen {

// "game_common": the frame around the board, the shooter, the dead line, the ceiling block,
// the star slots, the pause button, the overlays and their items, words and creatures.
class GameCommonSheet {
public:
    static constexpr double SCREEN_W = 640.0;
    static constexpr double SCREEN_H = 1136.0;
    static constexpr double WALL = 64.0;      // the board's walls are at 64 and 576
    static constexpr double TOP_BAR = 130.0;  // the ceiling is 130 below the top
    static constexpr double BOTTOM_PANEL_H = 150.0;
    static constexpr double SHOOTER_BASE_W = 200.0;
    static constexpr double SHOOTER_BASE_H = 100.0;  // gun centre = base height + 40, under 192
    static constexpr double GUN_W = 96.0;
    static constexpr double GUN_H = 224.0;
    static constexpr double SLOT_W = 140.0;
    static constexpr double SLOT_H = 120.0;
    static constexpr double COMPRESSOR_W = 512.0;
    static constexpr double COMPRESSOR_H = 1300.0;
    static constexpr double DEADLINE_W = 512.0;
    static constexpr double DEADLINE_H = 24.0;
    static constexpr double OVERLAY_W = 560.0;
    static constexpr double OVERLAY_H = 640.0;
    static constexpr double PAUSE_BUTTON = 72.0;
    static constexpr double LARGE_STAR = 100.0;
    static constexpr double STAR_SLOT = 40.0;  // slots at 146 + w/2, 214, 262: 48 apart

    static SpriteSheet build();
};

}  // namespace assetgen

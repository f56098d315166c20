/*
 * Builds the "puzzle_bg" sheet with its single screen-sized picture. The drawing function paints
 * from back to front: water, light rays, bubbles, then sand. The seeds are fixed numbers, and the
 * floor starts 200 above the lower edge.
 */
#include "tools/assetgen/PuzzleBgSheet.h"

#include "tools/assetgen/GameCommonSheet.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {

SpriteSheet PuzzleBgSheet::build() {
    SpriteSheet sheet("puzzle_bg");
    sheet.add("play_bg.png", GameCommonSheet::SCREEN_W, GameCommonSheet::SCREEN_H,
              [](cairo_t* cr, double w, double h) {
                  // Darker and calmer than the menu so the bubbles stand out.
                  Scenery::water(cr, w, h, Palette::MID_WATER, Palette::DEEP_WATER.darker(0.3));
                  Scenery::lightRays(cr, w, h, 5, 0.07);
                  Scenery::risingBubbles(cr, w, h, 30, 8, 0.3);
                  Scenery::sandFloor(cr, w, h, h - 200, 3);
              });
    return sheet;
}

}  // namespace assetgen

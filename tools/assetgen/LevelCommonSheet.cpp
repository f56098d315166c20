/*
 * Assembles the sheet of pictures for a level-select screen from small Cairo drawing callbacks.
 * build() pairs each file name and canvas size with a callback, which takes the context and that
 * canvas's width and height. The callbacks share no state and mostly place things by fractions of
 * w and h, mixed with fixed pixel margins, so a new size needs those margins checked too. Blocks,
 * locks and star rows share one canvas size, which lets them be laid over each other without
 * offsets.
 */
#include "tools/assetgen/LevelCommonSheet.h"

#include <cmath>
#include <string>

#include "tools/assetgen/ButtonFrames.h"
#include "tools/assetgen/GameCommonSheet.h"
#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/NumberedName.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {

namespace {
// Paints only the banner, the panel and the kelp, so the rest of the canvas stays transparent. At
// w = 640 the banner runs from x 140.8 to 499.2 and the panel from 30 to 610, with y from 262 to
// 862.
void selectPanel(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // The banner behind the total stars, 80 below the top.
    Painter::roundedRect(cr, w * 0.22, 48, w * 0.56, 64, 32);
    Painter::setColor(cr, Rgba::hex(0x04203a, 0.7));
    // Preserving the path lets the stroke below follow the same outline; a plain fill would clear
    // it.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Palette::GOLD_DARK);
    cairo_stroke(cr);
    // The glass panel behind the level grid and the season pictures.
    Painter::roundedRect(cr, 30, 262, w - 60, 600, 40);
    Painter::setColor(cr, Rgba::hex(0x04203a, 0.35));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Rgba::hex(0x9fe8ff, 0.5));
    cairo_stroke(cr);
    Scenery::kelp(cr, 16, h, 240, 14, Palette::KELP.withAlpha(0.85));
    Scenery::kelp(cr, w - 20, h, 280, -16, Palette::KELP.darker(0.1).withAlpha(0.85));
    cairo_restore(cr);
}

// The shadow goes down first and the face covers all but its lowest strip: on a 100 canvas the
// shadow spans y 6 to 98 and the face 2 to 94, leaving 4 pixels showing.
void levelBlock(cairo_t* cr, double w, double h) {
    Painter::roundedRect(cr, 4, 6, w - 8, h - 8, 22);
    Painter::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    Painter::roundedRect(cr, 4, 2, w - 8, h - 8, 22);
    Painter::radialFill(cr, w * 0.35, h * 0.25, w, Rgba::hex(0x7fe0ff), Rgba::hex(0x1667a8));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke(cr);
    // The scale turns a unit circle into an ellipse, 22 by 8 in half-axes on a 100 canvas.
    // Restoring before the fill undoes the scale but keeps the path, which is not part of Cairo's
    // saved state.
    cairo_save(cr);
    cairo_translate(cr, w * 0.36, h * 0.2);
    cairo_scale(cr, w * 0.22, h * 0.08);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
}

void levelLock(cairo_t* cr, double w, double h) {
    Painter::roundedRect(cr, 4, 6, w - 8, h - 8, 22);
    Painter::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    Painter::roundedRect(cr, 4, 2, w - 8, h - 8, 22);
    // The gradient ends match the top and bottom edges of the face, 2 and h - 6.
    Painter::linearFill(cr, 2, h - 6, Rgba::hex(0x6d7f8c), Rgba::hex(0x34414b));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke(cr);
    double cx = w / 2;
    double cy = h * 0.52;
    // With y growing downwards, PI to 2 * PI runs over the top, giving the arch of the shackle.
    // The two legs are added as lines, the left one as its own subpath, so that a single stroke
    // paints them all.
    cairo_arc(cr, cx, cy - 8, 13, PI, 2 * PI);
    cairo_line_to(cr, cx + 13, cy);
    cairo_move_to(cr, cx - 13, cy);
    cairo_line_to(cr, cx - 13, cy - 8);
    cairo_set_line_width(cr, 6);
    Painter::setColor(cr, Rgba::hex(0xc8d2da));
    cairo_stroke(cr);
    // Drawn after the shackle to hide the leg ends: at h = 100 the legs stop at y 52 and the body
    // starts at 48.
    Painter::roundedRect(cr, cx - 20, cy - 4, 40, 30, 6);
    Painter::linearFill(cr, cy - 4, cy + 26, Palette::GOLD.lighter(0.2), Palette::GOLD_DARK);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy + 9, 4, 0, 2 * PI);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_fill(cr);
}
}  // namespace

// On a 100 canvas the stars stand at x 25, 50 and 75, with y at 80, 83 and 80, so the middle one
// hangs slightly lower. They light from the left: lit = 2 lights the first two, 0 none.
void LevelCommonSheet::drawLevelStars(cairo_t* cr, double w, double h, int lit) {
    for (int i = 0; i < 3; ++i) {
        double x = w * (0.25 + 0.25 * i);
        double y = h - 20 + (i == 1 ? 3 : 0);
        Painter::goldStar(cr, x, y, 13, i < lit);
    }
}

SpriteSheet LevelCommonSheet::build() {
    SpriteSheet sheet("level_common");
    sheet.add("level_select_bg.png", GameCommonSheet::SCREEN_W, GameCommonSheet::SCREEN_H,
              selectPanel);
    sheet.add("level_block.png", BLOCK, BLOCK, levelBlock);
    sheet.add("level_lock.png", BLOCK, BLOCK, levelLock);
    for (int stars = 0; stars <= 3; ++stars) {
        // The count is captured by value, so each picture keeps its own number after the loop
        // moves on. The names run from star_000.png to star_003.png.
        sheet.add(numbered("star_%03d.png", stars), BLOCK, BLOCK,
                  [stars](cairo_t* cr, double w, double h) { drawLevelStars(cr, w, h, stars); });
    }
    sheet.add("star.png", STAR, STAR, [](cairo_t* cr, double w, double h) {
        // A star reaches further above its centre than below, hence the shift of 1 down: at 48
        // pixels it spans about y 2.9 to 42.9 before its outline.
        Painter::goldStar(cr, w / 2, h / 2 + 1, w * 0.46, true);
    });
    sheet.add("page_dot_white.png", DOT, DOT, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.38, 0, 2 * PI);
        Painter::setColor(cr, Palette::WHITE);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Painter::setColor(cr, Palette::OUTLINE);
        cairo_stroke(cr);
    });
    sheet.add("page_dot_black.png", DOT, DOT, [](cairo_t* cr, double w, double h) {
        cairo_arc(cr, w / 2, h / 2, w * 0.3, 0, 2 * PI);
        Painter::setColor(cr, Rgba::hex(0x04203a, 0.8));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        Painter::setColor(cr, Rgba::hex(0x9fe8ff, 0.7));
        cairo_stroke(cr);
    });
    ButtonFrames::addPair(sheet, "back", ButtonFrames::Icon::BACK, "Back",
                          ButtonFrames::BACK_BUTTON);
    return sheet;
}

}  // namespace assetgen

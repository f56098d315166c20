/*
 * Puts together the sheet of pictures for the play screen: the frame around the board, the
 * shooter, the compressor, the deadline, stars, buttons, words and creatures. The build function
 * registers a name, a size and a drawing function for its own pictures, and hands the sheet to
 * helper classes for the rest. The drawing functions paint from back to front in the frame's own
 * units, with the origin at the top left, so the order of their steps decides what covers what.
 * They save cairo's state at the start and restore it at the end.
 */
#include "tools/assetgen/GameCommonSheet.h"

#include <cmath>
#include <string>

#include "tools/assetgen/ButtonFrames.h"
#include "tools/assetgen/CreatureFrames.h"
#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/NumberedName.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"
#include "tools/assetgen/WordFrames.h"

namespace assetgen {

namespace {
using G = GameCommonSheet;

// Stone texture: a base gradient with scattered pebbles, clipped by the caller's path.
void stoneFill(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
    cairo_save(cr);
    // Preserving the path lets the same outline serve as the clip for the pebbles and as the shape
    // for the gradient fill. The fill then uses the path up, so the pebbles start from an empty
    // one.
    cairo_clip_preserve(cr);
    Painter::linearFill(cr, y, y + h, Palette::ROCK.lighter(0.05), Palette::ROCK_DARK);
    cairo_fill(cr);
    Painter::Random random(seed);
    // One pebble for 900 square units, rounded down: an area of 90 by 100 gets 10, and one below
    // 900 gets none.
    int count = static_cast<int>(w * h / 900);
    for (int i = 0; i < count; ++i) {
        double px = x + random.range(0, w);
        double py = y + random.range(0, h);
        double r = random.range(4, 14);
        // The unit circle becomes an ellipse under the scaled matrix. The matrix is restored
        // before the stroke, because a line drawn under it would be stretched along with the
        // shape; the path itself survives the restore.
        cairo_save(cr);
        cairo_translate(cr, px, py);
        // The pebbles depend on the order in which random numbers are drawn, so adding or moving a
        // call changes those that follow.
        cairo_scale(cr, r, r * random.range(0.55, 0.9));
        cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
        cairo_restore(cr);
        Rgba tone = Palette::ROCK.mix(Palette::ROCK_DARK, random.range(0, 1));
        Painter::setColor(cr, tone.lighter(random.range(0, 0.2)).withAlpha(0.9));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.0);
        Painter::setColor(cr, Rgba{0, 0, 0, 0.25});
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The space between the walls is not filled, so whatever lies behind the frame shows through
// there. The top bar comes after the walls and the kelp and covers their upper ends.
void frame(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Side walls, with a bright wet edge where bubbles bounce.
    cairo_rectangle(cr, 0, 0, G::WALL, h);
    stoneFill(cr, 0, 0, G::WALL, h, 11);
    cairo_rectangle(cr, w - G::WALL, 0, G::WALL, h);
    stoneFill(cr, w - G::WALL, 0, G::WALL, h, 12);
    // The lines are 4 wide and centred 2 inside the stone, so their outer sides end exactly where
    // the walls do.
    for (double x : {G::WALL - 2.0, w - G::WALL + 2.0}) {
        cairo_move_to(cr, x, G::TOP_BAR);
        cairo_line_to(cr, x, h);
        cairo_set_line_width(cr, 4.0);
        Painter::setColor(cr, Rgba::hex(0x9fe8ff, 0.6));
        cairo_stroke(cr);
    }
    Scenery::kelp(cr, 22, h, 260, 10, Palette::KELP.withAlpha(0.9));
    Scenery::kelp(cr, w - 30, h, 320, -12, Palette::KELP.darker(0.1).withAlpha(0.9));
    // The top bar: a wooden beam across the cove, holding the star slots.
    cairo_rectangle(cr, 0, 0, w, G::TOP_BAR);
    stoneFill(cr, 0, 0, w, G::TOP_BAR, 13);
    // The beam starts 10 left of the frame and ends 10 right of it, which puts its rounded corners
    // of radius 8 out of sight and makes it run from edge to edge.
    Painter::roundedRect(cr, -10, G::TOP_BAR - 34, w + 20, 34, 8);
    Painter::linearFill(cr, G::TOP_BAR - 34, G::TOP_BAR, Rgba::hex(0x9a6a3c), Rgba::hex(0x5e3a1c));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Painter::setColor(cr, Rgba::hex(0x3b2210));
    cairo_stroke(cr);
    for (double x = 40; x < w; x += 110) {
        cairo_arc(cr, x, G::TOP_BAR - 17, 4, 0, 2 * PI);
        Painter::setColor(cr, Palette::GOLD_DARK);
        cairo_fill(cr);
    }
    // A tray behind the three star slots, whose centres are 124 below the top at x 166 to 262.
    Painter::roundedRect(cr, 132, G::TOP_BAR - 36, 164, 48, 24);
    // The tray runs from x 132 to 296, leaving 34 beyond the outermost star centres on both sides.
    Painter::setColor(cr, Rgba::hex(0x08243a, 0.75));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3.0);
    Painter::setColor(cr, Palette::GOLD_DARK);
    cairo_stroke(cr);
    Painter::text(cr, "MARBLE COVE", 470, 52, 30, Palette::FOAM, Palette::SHALLOW_WATER,
                  Palette::OUTLINE, 3.0);
    cairo_restore(cr);
}

void bottomPanel(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Two consoles, left and right, with a dip in the middle where the shooter stands.
    cairo_move_to(cr, 0, 20);
    // The inner points are fixed numbers mirrored about x 320 (214 and 426, 240 and 400), so the
    // two consoles match only at a width of 640. The dip is lowest at y 112.
    cairo_curve_to(cr, 120, 4, 180, 10, 214, 40);
    cairo_curve_to(cr, 240, 100, 280, 112, 320, 112);
    cairo_curve_to(cr, 360, 112, 400, 100, 426, 40);
    cairo_curve_to(cr, 460, 10, 520, 4, w, 20);
    cairo_line_to(cr, w, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    Painter::linearFill(cr, 0, h, Rgba::hex(0x9a6a3c), Rgba::hex(0x4a2c14));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4.0);
    Painter::setColor(cr, Rgba::hex(0x2e1a0a));
    cairo_stroke(cr);
    for (double y = 46; y < h; y += 34) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_set_line_width(cr, 1.5);
    Painter::setColor(cr, Rgba{0, 0, 0, 0.2});
    cairo_stroke(cr);
    Scenery::coral(cr, 300, h, 22, Palette::CORAL, 4);
    cairo_restore(cr);
}

void shooterBase(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    Scenery::rock(cr, w / 2, h, w * 0.98, h * 0.9, Palette::ROCK, 31);
    cairo_save(cr);
    // The dish is an ellipse from y 2 to 34, the same span as its gradient. The scaling is undone
    // before the gradient is set, so that those two numbers are read in frame units.
    cairo_translate(cr, w / 2, 18);
    cairo_scale(cr, 58, 16);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::linearFill(cr, 2, 34, Rgba::hex(0xd9b16a), Rgba::hex(0x8a6228));
    cairo_fill(cr);
    Scenery::coral(cr, 30, h - 4, 36, Rgba::hex(0xff9fc8), 7);
    Scenery::coral(cr, w - 28, h - 4, 30, Palette::CORAL, 8);
    cairo_restore(cr);
}

// Ring and needle are placed from the middle of the frame, with the needle pointing straight up to
// the top edge.
void gun(cairo_t* cr, double w, double h) {
    double cx = w / 2;
    double cy = h / 2;
    cairo_save(cr);
    // The brass ring that holds the current bubble, and the aiming needle above it.
    cairo_move_to(cr, cx - 9, cy - 38);
    cairo_line_to(cr, cx - 4, 16);
    cairo_line_to(cr, cx + 4, 16);
    cairo_line_to(cr, cx + 9, cy - 38);
    cairo_close_path(cr);
    Painter::linearFill(cr, 0, cy, Rgba::hex(0xffe9a8), Palette::GOLD_DARK);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.0);
    Painter::setColor(cr, Rgba::hex(0x5a3a08));
    cairo_stroke(cr);
    // The arrowhead reaches down to 24 while the shaft starts at 16, so they overlap and leave no
    // gap.
    cairo_move_to(cr, cx, 0);
    cairo_line_to(cr, cx + 13, 24);
    cairo_line_to(cr, cx - 13, 24);
    cairo_close_path(cr);
    Painter::setColor(cr, Palette::GOLD);
    cairo_fill_preserve(cr);
    Painter::setColor(cr, Rgba::hex(0x5a3a08));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 40, 0, 2 * PI);
    // The inner circle runs against the outer one, which makes cairo's default winding rule leave
    // a hole. Run the same way round, the two would fill a solid disc.
    cairo_arc_negative(cr, cx, cy, 33, 2 * PI, 0);
    Painter::linearFill(cr, cy - 40, cy + 40, Rgba::hex(0xffe9a8), Palette::GOLD_DARK);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, 40, 0, 2 * PI);
    cairo_set_line_width(cr, 2.0);
    Painter::setColor(cr, Rgba::hex(0x5a3a08));
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Eight rivets, 45 degrees apart, on radius 36.5, the middle of the band. The start at
        // 22.5 degrees keeps them clear of the needle's foot at the top.
        double a = i * PI / 4 + PI / 8;
        cairo_arc(cr, cx + 36.5 * std::cos(a), cy + 36.5 * std::sin(a), 2.2, 0, 2 * PI);
        Painter::setColor(cr, Rgba::hex(0x7a4a10));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void slot(cairo_t* cr, double w, double h) {
    // The next bubble sits 78 above the slot's bottom edge, at the top of this scallop shell.
    double cx = w / 2;
    double bubbleY = h - 78.0;
    cairo_save(cr);
    cairo_move_to(cr, cx - 40, bubbleY + 8);
    cairo_curve_to(cr, cx - 44, bubbleY + 50, cx - 14, bubbleY + 62, cx, bubbleY + 62);
    cairo_curve_to(cr, cx + 14, bubbleY + 62, cx + 44, bubbleY + 50, cx + 40, bubbleY + 8);
    // The rim sags between the two corners and is deepest in the middle, at bubbleY + 18.5.
    cairo_curve_to(cr, cx + 20, bubbleY + 22, cx - 20, bubbleY + 22, cx - 40, bubbleY + 8);
    cairo_close_path(cr);
    Painter::linearFill(cr, bubbleY, bubbleY + 62, Rgba::hex(0xffd8c8), Rgba::hex(0xe08a70));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    Painter::setColor(cr, Rgba::hex(0x7a3020));
    cairo_stroke(cr);
    // The ribs fan out from one point near the bottom to 28 either side of the middle. They end at
    // bubbleY + 20, just under the rim's deepest point, so they stay inside the shell.
    for (int rib = -2; rib <= 2; ++rib) {
        cairo_move_to(cr, cx, bubbleY + 60);
        cairo_line_to(cr, cx + rib * 14, bubbleY + 20);
    }
    cairo_set_line_width(cr, 1.5);
    Painter::setColor(cr, Rgba::hex(0x7a3020, 0.6));
    cairo_stroke(cr);
    // Curved arrows either side say "tap to swap".
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        if (side < 0) {
            // Angles grow clockwise here because y points down. This arc covers 126 to 216
            // degrees, on the left; the other one is the same arc half a turn further on, so the
            // pair reads as one rotation rather than as mirror images.
            cairo_arc(cr, cx, bubbleY, 30, 0.7 * PI, 1.2 * PI);
        } else {
            cairo_arc(cr, cx, bubbleY, 30, 1.7 * PI, 2.2 * PI);
        }
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        Painter::setColor(cr, Rgba{1, 1, 1, 0.75});
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void compressor(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // A block of stone lowered on chains; the lip at the bottom is what the board hangs from.
    cairo_rectangle(cr, 0, 0, w, h - 18);
    stoneFill(cr, 0, 0, w, h - 18, 41);
    // The seams are counted from the bottom of the stone upwards in steps of 90, so a course that
    // does not fit in full ends up at the top.
    for (double y = h - 18 - 90; y > 0; y -= 90) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
        cairo_set_line_width(cr, 3);
        Painter::setColor(cr, Rgba{0, 0, 0, 0.3});
        cairo_stroke(cr);
    }
    // Darker than the walls, and hung on two chains, so it reads as a block that is lowered.
    cairo_rectangle(cr, 0, 0, w, h - 18);
    // The tint darkens pebbles and seams alike. It has to come before the chains and the lip,
    // which keep their full brightness.
    Painter::setColor(cr, Rgba::hex(0x1a1408, 0.28));
    cairo_fill(cr);
    for (double x : {70.0, w - 70.0}) {
        // The links are 22 high and 22 apart, so they touch end to end.
        for (double y = h - 40; y > 0; y -= 22) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            // The row number's parity switches between narrow and wide links, like a chain seen
            // edge on and face on: y 100 gives 4 and a wide link, y 78 gives 3 and a narrow one.
            cairo_scale(cr, (int(y / 22) % 2) ? 4.0 : 7.0, 11.0);
            cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
            cairo_restore(cr);
            cairo_set_line_width(cr, 3.0);
            Painter::setColor(cr, Rgba::hex(0x9aa3ad));
            cairo_stroke(cr);
        }
    }
    // The lip covers the last 34 units, hiding the line where the stone stops at h - 18 and the
    // lower ends of the chains.
    Painter::roundedRect(cr, -6, h - 34, w + 12, 34, 10);
    Painter::linearFill(cr, h - 34, h, Rgba::hex(0x9a6a3c), Rgba::hex(0x5a361c));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Rgba::hex(0x2e1a0a));
    cairo_stroke(cr);
    // The studs begin half a step in, so a width that is a multiple of 64 ends with the same
    // margin: at 512 the last one sits at 480.
    for (double x = 32; x < w; x += 64) {
        cairo_arc(cr, x, h - 17, 4.5, 0, 2 * PI);
        Painter::setColor(cr, Palette::GOLD_DARK);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void deadline(cairo_t* cr, double w, double h, int frame) {
    cairo_save(cr);
    // One full wave over ten frames, counted from 1. Frame 1 stands at 0.5, frames 3 and 4 are
    // brightest at about 0.98, and a frame 11 would equal frame 1, so the animation loops without
    // a jump.
    double pulse = 0.5 + 0.5 * std::sin((frame - 1) / 10.0 * 2 * PI);
    cairo_rectangle(cr, 0, 0, w, h);
    Painter::linearFill(cr, 0, h, Rgba::hex(0xff4f4f, 0.0), Rgba::hex(0xff4f4f, 0.0));
    cairo_pattern_t* glow = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.3, 0.3, 0);
    // The glow fades to nothing at the top and bottom edges; its middle is 0.40 opaque in frame 1
    // and follows the pulse from there.
    cairo_pattern_add_color_stop_rgba(glow, 0.5, 1, 0.3, 0.3, 0.25 + 0.3 * pulse);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.3, 0.3, 0);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    // Dashes march to the right, one tenth of a dash period per frame.
    double period = 32;
    double offset = (frame - 1) * period / 10.0;
    // Starting one period left of the frame supplies the dash that is just coming in. In frame 6
    // the offset is 16, so the first dash runs from -16 to 3.2 and shows its tip.
    for (double x = -period + offset; x < w; x += period) {
        Painter::roundedRect(cr, x, h / 2 - 2.5, period * 0.6, 5, 2.5);
    }
    Painter::setColor(cr, Rgba::hex(0xffd0c8, 0.75 + 0.25 * pulse));
    cairo_fill(cr);
    cairo_restore(cr);
}

void overlayBackground(cairo_t* cr, double w, double h) {
    Painter::panel(cr, 0, 0, w, h, 36);
    cairo_save(cr);
    // The clip lies 12 inside the panel at the top and sides and 18 at the bottom, so the bubbles
    // and light rays stay off its border.
    Painter::roundedRect(cr, 12, 12, w - 24, h - 30, 26);
    cairo_clip(cr);
    Scenery::risingBubbles(cr, w, h, 18, 5, 0.35);
    Scenery::lightRays(cr, w, h, 9, 0.06);
    cairo_restore(cr);
}
}  // namespace

SpriteSheet GameCommonSheet::build() {
    SpriteSheet sheet("game_common");
    sheet.add("play_bg_edge.png", SCREEN_W, SCREEN_H, frame);
    sheet.add("play_bg_edge_bottom.png", SCREEN_W, BOTTOM_PANEL_H, bottomPanel);
    sheet.add("shooter_base.png", SHOOTER_BASE_W, SHOOTER_BASE_H, shooterBase);
    sheet.add("shooter.png", GUN_W, GUN_H, gun);
    sheet.add("shooter_bottom.png", SLOT_W, SLOT_H, slot);
    sheet.add("compressor.png", COMPRESSOR_W, COMPRESSOR_H, compressor);
    // Ten frames make up one pulse and one dash period. The same 10 is a divisor in both formulas
    // of deadline, so a different count must be changed there as well.
    for (int n = 1; n <= 10; ++n) {
        sheet.add(numbered("deadline_%03d.png", n), DEADLINE_W, DEADLINE_H,
                  [n](cairo_t* cr, double w, double h) { deadline(cr, w, h, n); });
    }
    sheet.add("star_black.png", STAR_SLOT, STAR_SLOT, [](cairo_t* cr, double w, double h) {
        Painter::goldStar(cr, w / 2, h / 2 + 1, w * 0.47, false);
    });
    // The two large stars share centre and radius and differ only in the last argument, so one can
    // lie exactly over the other.
    sheet.add("large_star.png", LARGE_STAR, LARGE_STAR, [](cairo_t* cr, double w, double h) {
        Painter::goldStar(cr, w / 2, h / 2 + 2, w * 0.46, true);
    });
    sheet.add("large_star_black.png", LARGE_STAR, LARGE_STAR, [](cairo_t* cr, double w, double h) {
        Painter::goldStar(cr, w / 2, h / 2 + 2, w * 0.46, false);
    });
    ButtonFrames::addPair(sheet, "pause", ButtonFrames::Icon::PAUSE, "Pause", PAUSE_BUTTON);
    sheet.add("level_layer_bg.png", OVERLAY_W, OVERLAY_H, overlayBackground);
    // The overlay's icon buttons share this one size, while the pause button above has its own.
    const double B = ButtonFrames::ICON_BUTTON;
    ButtonFrames::addPair(sheet, "play", ButtonFrames::Icon::PLAY, "Play", B);
    ButtonFrames::addPair(sheet, "replay", ButtonFrames::Icon::REPLAY, "Replay", B);
    ButtonFrames::addPair(sheet, "home", ButtonFrames::Icon::HOME, "Home", B);
    ButtonFrames::addPair(sheet, "select_level", ButtonFrames::Icon::LEVELS, "Levels", B);
    ButtonFrames::addPair(sheet, "next_level", ButtonFrames::Icon::NEXT, "Next", B);
    ButtonFrames::addSound(sheet, B);
    ButtonFrames::addAimGuide(sheet, B);
    WordFrames::addTitles(sheet);
    WordFrames::addPraiseWords(sheet);
    CreatureFrames::addTo(sheet);
    return sheet;
}

}  // namespace assetgen

/*
 * Draws the season-select art with cairo: a picture card for each season, a lock to lay over a
 * card, a closing page and ribbons that tell how many stars open a season. WorldSheets::build
 * hands the sheet a name, a size and a drawing callback for each sprite, and the callbacks lead to
 * the static functions here. Each function paints back to front, so the order of its steps decides
 * what covers what. The scenery seeds are fixed numbers, which makes the draws repeatable from run
 * to run.
 */
#include "tools/assetgen/WorldSheets.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/assetgen/BubbleSheet.h"
#include "tools/assetgen/MathConstants.h"
#include "tools/assetgen/NumberedName.h"
#include "tools/assetgen/Painter.h"
#include "tools/assetgen/Palette.h"
#include "tools/assetgen/Scenery.h"

namespace assetgen {

namespace {
struct SeasonLook {
    const char* name;
    unsigned top;
    unsigned bottom;
    unsigned accent;
};

// Indexed by the season number minus one. The array is sized by SEASONS, so raising that constant
// without adding a row would leave a null name and black colours in the new entry.
const SeasonLook LOOKS[WorldSheets::SEASONS] = {
    {"Spring Shallows", 0x5fd3c8, 0x0e6f7a, 0x8ee26b},
    {"Summer Reef", 0x4fc3f7, 0x0b4f8a, 0xffb35c},
    {"Autumn Kelp", 0x3a9a9a, 0x163c4c, 0xff7a3c},
    {"Winter Deep", 0x8fc8e8, 0x0a2a4a, 0xe8f6ff},
};

// Strokes one path twice. The 3 wide accent line runs along the middle of the 8 wide brown one,
// which leaves 2.5 of brown showing on each side.
void pictureFrame(cairo_t* cr, double w, double h, const Rgba& accent) {
    Painter::roundedRect(cr, 3, 3, w - 6, h - 6, 34);
    cairo_set_line_width(cr, 8);
    Painter::setColor(cr, Rgba::hex(0x6a4422));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, accent);
    cairo_stroke(cr);
}

// The fish is built around the origin facing right; a negative x scale mirrors it, eye included,
// when `right` is false.
void smallFish(cairo_t* cr, double x, double y, double size, const Rgba& color, bool right) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (!right) {
        cairo_scale(cr, -1, 1);
    }
    cairo_move_to(cr, -size, 0);
    cairo_line_to(cr, -size * 1.6, -size * 0.5);
    cairo_line_to(cr, -size * 1.6, size * 0.5);
    cairo_close_path(cr);
    // The squash applies only while the arc is added. Cairo transforms points as they enter the
    // path, so after the restore the ellipse keeps its shape and joins the tail in one fill.
    cairo_save(cr);
    cairo_scale(cr, size, size * 0.55);
    // Without a new sub-path, cairo would draw a line from the tail's closing point to the start
    // of the arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * PI);
    cairo_restore(cr);
    Painter::setColor(cr, color);
    cairo_fill(cr);
    cairo_arc(cr, size * 0.5, -size * 0.1, size * 0.14, 0, 2 * PI);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_fill(cr);
    cairo_restore(cr);
}

void starfish(cairo_t* cr, double x, double y, double size, const Rgba& color) {
    Painter::starPath(cr, x, y, size, size * 0.42, 5, 0.3);
    Painter::setColor(cr, color);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    Painter::setColor(cr, color.darker(0.4));
    cairo_stroke(cr);
}

// What makes each season its own: blossoms of fish in spring, sun and starfish in summer,
// a tall rust-coloured kelp forest in autumn, snow and ice in winter.
void seasonDetails(cairo_t* cr, double w, double h, int index, Painter::Random& random) {
    // `index` counts from 0, and winter is the default branch, so an index past 2 also gets snow.
    switch (index) {
        case 0:
            for (int i = 0; i < 9; ++i) {
                smallFish(cr, w * 0.55 + random.range(-90, 90), h * 0.36 + random.range(-40, 40), 9,
                          Rgba::hex(0xff9fc8), true);
            }
            Scenery::coral(cr, w * 0.2, h * 0.97, 70, Rgba::hex(0xff9fc8), 41);
            break;
        case 1:
            // At a height of 540 the centre lies at y 43.2, so a radius of 60 reaches 16.8 above
            // the picture and the top of the sun is cut off. The outer colour has zero alpha,
            // which lets the glow fade out without a rim.
            cairo_arc(cr, w * 0.78, h * 0.08, 60, 0, 2 * PI);
            Painter::radialFill(cr, w * 0.78, h * 0.08, 60, Rgba::hex(0xfff6c0, 0.9),
                                Rgba::hex(0xffd23f, 0.0));
            cairo_fill(cr);
            starfish(cr, w * 0.3, h * 0.93, 18, Rgba::hex(0xff7a3c));
            starfish(cr, w * 0.72, h * 0.95, 14, Rgba::hex(0xffd23f));
            break;
        case 2:
            for (int i = 0; i < 7; ++i) {
                Scenery::kelp(cr, random.range(0, w), h, random.range(h * 0.45, h * 0.8),
                              random.range(-30, 30),
                              Rgba::hex(0xb5652a).mix(Rgba::hex(0x6f8a2a), random.next()));
            }
            break;
        default:
            for (int i = 0; i < 40; ++i) {
                cairo_arc(cr, random.range(0, w), random.range(0, h), random.range(1.5, 3.5), 0,
                          2 * PI);
                Painter::setColor(cr, Rgba{1, 1, 1, 0.8});
                cairo_fill(cr);
            }
            // The ice covers the bottom tenth, from 486 to 540 at full size. It comes after the
            // flakes and is translucent, so flakes that landed there still show faintly through
            // it.
            cairo_rectangle(cr, 0, h * 0.9, w, h * 0.1);
            Painter::setColor(cr, Rgba::hex(0xeaf8ff, 0.7));
            cairo_fill(cr);
            break;
    }
}

// Paints one card in layers: clipped scenery, balls and seasonal details, then the two dark
// panels, the titles and the frame.
void season(cairo_t* cr, double w, double h, int index, bool puzzle) {
    const SeasonLook& look = LOOKS[index];
    cairo_save(cr);
    // The clip keeps the scenery inside the rounded corners. It is dropped before the frame is
    // drawn, because the frame's stroke straddles this same outline and would lose its outer half.
    Painter::roundedRect(cr, 3, 3, w - 6, h - 6, 34);
    cairo_clip(cr);
    // The seeds run 100, 117, 134, 151 for classic and 105, 122, 139, 156 for puzzle, so no two
    // cards share one.
    Scenery::cove(cr, w, h, 100 + index * 17 + (puzzle ? 5 : 0), Rgba::hex(look.top),
                  Rgba::hex(look.bottom));
    // This seed leaves the mode out, so both cards of a season get the same balls. The generator
    // then goes on to seasonDetails, so changing the number of draws in the loop below also moves
    // the fish, kelp or snow.
    Painter::Random random(300 + index);
    for (int i = 0; i < 9; ++i) {
        double x = random.range(40, w - 40);
        double y = random.range(h * 0.62, h * 0.8);
        Painter::glossyBall(cr, x, y, 18, BubbleSheet::colorOf(i + index));
    }
    seasonDetails(cr, w, h, index, random);
    cairo_restore(cr);
    // The middle holds the season's star count, so it gets a calm plaque.
    Painter::roundedRect(cr, w * 0.2, h * 0.42, w * 0.6, h * 0.25, 24);
    Painter::setColor(cr, Rgba::hex(0x04203a, 0.55));
    cairo_fill(cr);
    Painter::roundedRect(cr, 30, 24, w - 60, 110, 26);
    Painter::setColor(cr, Rgba::hex(0x04203a, 0.6));
    cairo_fill(cr);
    char title[32];
    std::snprintf(title, sizeof title, "%s %d", puzzle ? "Puzzle" : "Classic", index + 1);
    Painter::text(cr, title, w / 2, 56, 30, Palette::WHITE, Palette::FOAM, Palette::OUTLINE, 2.5);
    Painter::fittedText(cr, look.name, w / 2, 104, 40, w - 90, Rgba::hex(look.accent).lighter(0.4),
                        Rgba::hex(look.accent), Palette::OUTLINE, 3.5);
    pictureFrame(cr, w, h, Rgba::hex(look.accent));
}

// The veil uses the same rounded outline as the cards, so it fits over them exactly. The padlock
// is painted shackle first, then body, then keyhole.
void lock(cairo_t* cr, double w, double h) {
    Painter::roundedRect(cr, 3, 3, w - 6, h - 6, 34);
    Painter::setColor(cr, Rgba::hex(0x020c18, 0.62));
    cairo_fill(cr);
    double cx = w / 2;
    double cy = h * 0.52;
    // With y pointing down, PI to 2 PI sweeps over the top and ends on the right, where the line
    // continues as the right leg. The left leg is a separate piece. Both legs end 10 below the top
    // of the body, which hides their ends.
    cairo_arc(cr, cx, cy - 40, 42, PI, 2 * PI);
    cairo_line_to(cr, cx + 42, cy);
    cairo_move_to(cr, cx - 42, cy);
    cairo_line_to(cr, cx - 42, cy - 40);
    cairo_set_line_width(cr, 22);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 15);
    Painter::setColor(cr, Rgba::hex(0xb8c4cc));
    cairo_stroke(cr);
    Painter::roundedRect(cr, cx - 70, cy - 10, 140, 110, 18);
    Painter::linearFill(cr, cy - 10, cy + 100, Palette::GOLD.lighter(0.3), Palette::GOLD_DARK);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 4);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy + 35, 12, 0, 2 * PI);
    Painter::setColor(cr, Palette::OUTLINE);
    cairo_fill(cr);
    // Fills with the colour already set for the round hole. The slot starts at cy + 40, above the
    // circle's lower edge at cy + 47, so the two shapes merge.
    cairo_rectangle(cr, cx - 5, cy + 40, 10, 28);
    cairo_fill(cr);
}

void comingSoon(cairo_t* cr, double w, double h, bool puzzle) {
    cairo_save(cr);
    Painter::roundedRect(cr, 3, 3, w - 6, h - 6, 34);
    cairo_clip(cr);
    Scenery::cove(cr, w, h, puzzle ? 91 : 92, Palette::MID_WATER, Palette::DEEP_WATER);
    cairo_rectangle(cr, 0, 0, w, h);
    Painter::setColor(cr, Rgba::hex(0x020c18, 0.35));
    cairo_fill(cr);
    cairo_restore(cr);
    Painter::text(cr, "More seasons", w / 2, h * 0.42, 42, Palette::WHITE, Palette::FOAM,
                  Palette::OUTLINE, 3.5);
    Painter::text(cr, "coming soon!", w / 2, h * 0.52, 42, Palette::GOLD.lighter(0.4),
                  Palette::GOLD, Palette::OUTLINE, 3.5);
    pictureFrame(cr, w, h, Palette::GOLD);
}

void collectRibbon(cairo_t* cr, double w, double h, int pageIndex) {
    // The corner radius is half the ribbon's height, 34 of 68 at full size, which makes the ends
    // fully round.
    Painter::roundedRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2);
    Painter::linearFill(cr, 6, h - 6, Rgba::hex(0x2a5f8a), Rgba::hex(0x0f2c48));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    Painter::setColor(cr, Palette::GOLD);
    cairo_stroke(cr);
    // Pages count from 0 and seasons from 1: page 0 asks for season 1 and reads "Open from the
    // start", page 1 reads "Collect 150 stars to open".
    int stars = WorldSheets::unlockStars(pageIndex + 1);
    char words[64];
    if (stars == 0) {
        std::snprintf(words, sizeof words, "Open from the start");
    } else {
        std::snprintf(words, sizeof words, "Collect %d stars to open", stars);
    }
    Painter::goldStar(cr, 44, h / 2, 20, true);
    // Shifted 20 to the right to make room for the star. At a width of 460 the text is centred on
    // 250 with 350 to fill, so it spans 75 to 425 while the star's radius ends at 64.
    Painter::fittedText(cr, words, w / 2 + 20, h / 2, 28, w - 110, Palette::WHITE, Palette::FOAM,
                        Palette::OUTLINE, 2.5);
}
}  // namespace

// Takes a season number from 1, so 3 gives 400. A number outside the range gives 0, the same
// answer as for a season that is open from the start.
int WorldSheets::unlockStars(int seasonNumber) {
    static const int stars[SEASONS] = {0, 150, 400, 650};
    return (seasonNumber >= 1 && seasonNumber <= SEASONS) ? stars[seasonNumber - 1] : 0;
}

SpriteSheet WorldSheets::build(bool puzzle) {
    SpriteSheet sheet(puzzle ? "worlds" : "worlds_classical");
    const char* pictureFormat =
        puzzle ? "world_select_%02d.png" : "world_classical_select_%02d.png";
    // The callbacks capture `s` and `puzzle` by value, so they do not depend on the loop or on
    // this call once the sheet has been returned.
    for (int s = 1; s <= SEASONS; ++s) {
        sheet.add(
            numbered(pictureFormat, s), PICTURE_W, PICTURE_H,
            [s, puzzle](cairo_t* cr, double w, double h) { season(cr, w, h, s - 1, puzzle); });
    }
    sheet.add(puzzle ? "season_lock.png" : "season_classical_lock.png", PICTURE_W, PICTURE_H, lock);
    sheet.add(puzzle ? "world_coming.png" : "world_classical_coming.png", PICTURE_W, PICTURE_H,
              [puzzle](cairo_t* cr, double w, double h) { comingSoon(cr, w, h, puzzle); });
    // Ribbon names count from 00 while the season pictures count from 01, so collect_en_00.png
    // belongs to season 1.
    for (int i = 0; i < SEASONS; ++i) {
        sheet.add(numbered("collect_en_%02d.png", i), RIBBON_W, RIBBON_H,
                  [i](cairo_t* cr, double w, double h) { collectRibbon(cr, w, h, i); });
    }
    return sheet;
}

}  // namespace assetgen
